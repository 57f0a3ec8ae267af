#!/usr/bin/env bash
# The top border names the worksheet and marks unsaved changes; commands that write say so until
# the next key; Ctrl-S saves under the worksheet's name; a stray Ctrl-C or Ctrl-Z at the worksheet
# changes nothing; going on down from the last line adds lines, and the file records them.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start
e2e_wait_for "Ready"

# row3_is TITLE: the top border ends in TITLE (blanks around it) before the status cell.
row3_is() {
  local deadline row
  deadline=$(($(date +%s) + 10))
  until row=$(e2e_row 3) && [[ $row == *"─ $1 ┤Ready├┐" ]]; do
    (($(date +%s) > deadline)) && e2e_fail "top border is not '... $1 ┤Ready├┐': $row"
    sleep 0.05
  done
}
# stamp_count FILE: the number of lines FILE states (its settings record, bytes 7-8).
stamp_count() { od -An -t d2 -j 7 -N 2 "$1" | tr -d ' '; }

row3_is "(no name)"
e2e_cell 5 Enter Right
e2e_cell "Penny Black" Enter
row3_is "(no name) *"

# Ctrl-S without a name asks for one, as File / Save does.
e2e_keys C-s
e2e_wait_for "Save which file?"
e2e_text stamps
e2e_keys Enter
e2e_wait_saved STAMPS.Stm
e2e_wait_for "Saved STAMPS.Stm: 1 line"
row3_is "STAMPS.Stm"
# The notice lasts until the next key.
e2e_keys Left
e2e_wait_gone "Saved STAMPS.Stm"

# With a name, Ctrl-S writes at once: no name prompt, no replace question.
e2e_keys Right
e2e_cell "Penny Red" Enter
row3_is "STAMPS.Stm *"
e2e_keys C-s
e2e_wait_for "Saved STAMPS.Stm: 1 line"
e2e_expect_not_contains "Save which file?"
e2e_expect_not_contains "Replace it?"
row3_is "STAMPS.Stm"
e2e_expect_file_contains STAMPS.Stm "Penny Red"

# Undo back to what the file holds takes the mark away again; redo brings it back.
e2e_cell "Two Penny Blue" Enter
row3_is "STAMPS.Stm *"
e2e_keys M-u
row3_is "STAMPS.Stm"
e2e_keys M-y
row3_is "STAMPS.Stm *"
e2e_keys M-u
row3_is "STAMPS.Stm"

# Line 2's catalogue number, then Down, Ctrl-C, Down from line 1: nothing is edited or stored.
e2e_keys Left Down
e2e_cell 7 Enter
e2e_keys Up
e2e_wait_for "    1│ 5"
e2e_keys C-s
e2e_wait_for "Saved STAMPS.Stm: 1 line"
e2e_keys Down C-c Down C-z Up
e2e_wait_for "    2│ 7"
e2e_expect_row 3 "Ready"
e2e_expect_not_contains "Edit"
row3_is "STAMPS.Stm"
e2e_wait_row 7 "       7"

# Down past the last of the 100 lines: the worksheet grows, line 111 takes a stamp, and the file
# states the new size while the configuration keeps its 100.
downs=()
for ((i = 0; i < 109; i++)); do downs+=(Down); done
e2e_keys "${downs[@]}"
e2e_wait_for "  111│"
e2e_cell 9 Enter Right
e2e_cell "Far line" Enter
e2e_keys C-s
e2e_wait_for "Saved STAMPS.Stm: 111 lines"
[[ $(stamp_count STAMPS.Stm) == 200 ]] || e2e_fail "STAMPS.Stm states $(stamp_count STAMPS.Stm) lines"
e2e_keys M-o
e2e_wait_for "Edit Options"
e2e_keys e Enter
e2e_wait_for "# Stamps"
e2e_expect_contains "# Stamps     100"
e2e_keys F2
e2e_wait_for "Configuration saved"
e2e_wait_saved Albumist.Stm
[[ $(stamp_count Albumist.Stm) == 100 ]] || e2e_fail "Albumist.Stm states $(stamp_count Albumist.Stm) lines"
e2e_keys M-q
e2e_wait_gone "# Stamps"
e2e_expect_not_contains "Configuration saved"

e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
e2e_pass
