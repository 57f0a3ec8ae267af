#!/usr/bin/env bash
# Keys that arrive many at once are never lost or misread: a pasted description lands whole in
# its cell, "/" and Esc inside a paste are text and not a menu, a fast burst of plain typing lands
# whole, and whole commands typed in one burst, before their boxes are drawn (save under a typed
# name, clear, load through the picker), do what the same keys typed slowly would do.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup


e2e_start
e2e_wait_for "Ready"

# Catalogue numbers for lines 1-3 (Down stores and moves on), then the description column.
e2e_text "1"
e2e_keys Down
e2e_text "2"
e2e_keys Down
e2e_text "3"
e2e_keys Down Home Right
e2e_wait_for "    1│"

# Line 1: a bracketed paste of 20 characters onto the empty description; its line end is Enter.
e2e_paste $'Inverted Jenny 1918c\n'
e2e_wait_for "Inverted Jenny 1918c"
e2e_wait_row 6 "       1 Inverted Jenny 1918c│"
e2e_wait_row 2 "    1│ Inverted Jenny 1918c"
# Line 2: a paste with "/" and an Esc inside: both stay text (the Esc dropped), no menu opens.
e2e_keys Down
e2e_wait_for "    2│"
e2e_paste $'Jenny 24c/C3a\e mint'
e2e_keys Enter
e2e_wait_for "Jenny 24c/C3a mint"
e2e_wait_row 7 "       2 Jenny 24c/C3a mint  │"
e2e_expect_not_contains "Load File"
# Line 3: 20 characters typed in one burst, with the Down that ends the cell in the same burst.
e2e_keys Down
e2e_wait_for "    3│"
e2e_keys "Curtiss Jenny airmal" Down
e2e_wait_for "    4│"
e2e_wait_row 8 "       3 Curtiss Jenny airmal│"
e2e_wait_for "Ready"

# Save under a new name, the whole command in one burst: Alt-F, "S", Enter, the name, Enter.
e2e_keys M-f s Enter quick Enter
# The screen may not change before the file is complete (the program draws only while it waits
# for a key), so wait for the file's length.
for ((i = 0; i < 200; i++)); do
  [[ $(stat -c %s QUICK.Stm 2>/dev/null) == $((5 * 128)) ]] && break
  sleep 0.05
done
[[ -f QUICK.Stm ]] || e2e_fail "QUICK.Stm was not written ($(ls))"
size=$(stat -c %s QUICK.Stm)
[[ $size == $((5 * 128)) ]] || e2e_fail "QUICK.Stm has $size bytes, not 5 records"
e2e_wait_for "Ready"
e2e_expect_not_contains "Save which file?"
for text in "Inverted Jenny 1918c" "Jenny 24c/C3a mint  " "Curtiss Jenny airmal"; do
  e2e_expect_file_contains QUICK.Stm "$text"
done

# File / New / Clear / Y in one burst empties the worksheet.
e2e_keys M-f n Enter y
e2e_wait_gone "Curtiss Jenny airmal"
e2e_wait_for "Ready"
# File / Load File / F2, path Enter, pattern Enter, Down to the second file, Enter, in one burst.
e2e_keys M-f l Enter F2 Enter Enter Down Enter
e2e_wait_for "Curtiss Jenny airmal"
e2e_wait_for "Ready"
e2e_wait_row 6 "       1 Inverted Jenny 1918c│"
e2e_wait_row 7 "       2 Jenny 24c/C3a mint  │"
e2e_wait_row 8 "       3 Curtiss Jenny airmal│"
e2e_expect_not_contains "Directory of"

e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "exit status $status"
e2e_expect_tty_restored
e2e_pass
