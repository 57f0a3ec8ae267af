#!/usr/bin/env bash
# Exit (Esc), File / Load and File / New / Clear ask to save unsaved changes first, in a real
# terminal: Esc cancels, N goes on without saving, Y saves into the worksheet's file and goes on.
# With nothing changed, the exit question is the usual one.
source "$(dirname "$0")/lib.sh"
e2e_setup

# ALBUM.Stm with one line.
e2e_start
e2e_wait_for "Ready"
e2e_cell "101" Enter Right
e2e_cell "Penny Black" Enter
e2e_save_as "album"
e2e_wait_for "Ready"
[[ -f ALBUM.Stm ]] || e2e_fail "ALBUM.Stm was not written"

# Saved, nothing changed: the exit question is exactly the usual one.
e2e_keys Escape
e2e_wait_for "Exit to DOS?  Are you sure?"
e2e_expect_not_contains "Save changes"
e2e_expect_contains "Press [Y]es or [N]o ──►"
e2e_keys n
e2e_wait_gone "Exit to DOS?"

# An edit (the description of line 1), then the question of each command.
edit() {
  e2e_keys C-Home Right
  e2e_cell "$1" Enter
  e2e_wait_for "$1"
}
expect_question() {
  e2e_wait_for "Save changes to ALBUM.Stm first?"
  e2e_expect_contains "Press [Y]es or [N]o ──►"
  e2e_expect_contains "[Esc] = Cancel]"
  e2e_expect_not_contains "Are you sure?"
}

edit "Basel Dove"
e2e_keys Escape
expect_question
e2e_keys Escape # cancels: the program goes on with the edit
e2e_wait_gone "Save changes"
e2e_wait_for "Ready"
e2e_expect_contains "Basel Dove"
e2e_running || e2e_fail "Esc at the question ended the program"

# File / Load: Esc cancels, N goes on to the file prompt without saving.
e2e_keys M-f
e2e_wait_for "Load File"
e2e_keys l Enter
expect_question
e2e_keys Escape
e2e_wait_gone "Save changes"
e2e_keys M-f
e2e_wait_for "Load File"
e2e_keys l Enter
expect_question
e2e_keys n
e2e_wait_for "Load which file?"
e2e_keys Enter # ALBUM.Stm as it was saved
e2e_wait_for "Penny Black"
e2e_wait_gone "Basel Dove"

# File / Load again after an edit: Y saves it first.
edit "Inverted Jenny"
e2e_keys M-f
e2e_wait_for "Load File"
e2e_keys l Enter
expect_question
e2e_keys y
e2e_wait_for "Load which file?"
e2e_expect_file_contains ALBUM.Stm "Inverted Jenny"
e2e_keys Enter
e2e_wait_for "Inverted Jenny"

# File / New / Clear: Y saves, then clears.
edit "Curtiss Jenny"
e2e_keys M-f
e2e_wait_for "New / Clear"
e2e_keys n Enter
expect_question
e2e_keys y
e2e_wait_gone "Curtiss Jenny"
e2e_expect_file_contains ALBUM.Stm "Curtiss Jenny"

# File / New / Clear with N: cleared, nothing saved.
e2e_load "album" # the cleared worksheet has no name any more
e2e_wait_for "Curtiss Jenny"
edit "Blue Mauritius"
e2e_keys M-f
e2e_wait_for "New / Clear"
e2e_keys n Enter
expect_question
e2e_keys n
e2e_wait_gone "Blue Mauritius"
if grep -q "Blue Mauritius" ALBUM.Stm; then e2e_fail "N at New / Clear saved the edit"; fi

# Exit: N ends the program without saving.
e2e_cell "999" Enter
e2e_keys Escape
e2e_wait_for "Save changes first?" # the cleared worksheet has no name
e2e_keys n
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "exit status $status after N"
e2e_stop

# Exit: Y saves, then ends; the file holds the edit.
e2e_start
e2e_wait_for "Ready"
e2e_load "album"
e2e_wait_for "Curtiss Jenny"
edit "Penny Red"
e2e_keys Escape
expect_question
e2e_keys y
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "exit status $status after Y"
e2e_expect_file_contains ALBUM.Stm "Penny Red"
e2e_pass
