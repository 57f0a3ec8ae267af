#!/usr/bin/env bash
# Saving and loading a worksheet through the File menu in a real terminal: a new name is written
# as NAME.Stm, and the directory picker (F2) finds it again, by keyboard and by a double click.
source "$(dirname "$0")/lib.sh"
e2e_setup
e2e_start
e2e_wait_for "Ready"

# One line: catalogue number and description.
e2e_text "101"
e2e_keys Enter Right
e2e_text "Penny Black"
e2e_keys Enter
e2e_wait_for "Penny Black"

# File / Save File, a new name typed in lower case.
e2e_save_as "stamps"
e2e_wait_for "Ready"
[[ -f STAMPS.Stm ]] || e2e_fail "STAMPS.Stm was not written ($(ls))"
size=$(stat -c %s STAMPS.Stm)
[[ $size == 384 ]] || e2e_fail "STAMPS.Stm has $size bytes, not 3 records"
e2e_expect_file_contains STAMPS.Stm "Penny Black"

# File / New / Clear empties the worksheet.
e2e_clear_worksheet
e2e_wait_gone "Penny Black"

# File / Load File, F2: the picker lists the folder sorted; Down and Enter take the second entry.
e2e_file_item l "Load which file?"
e2e_keys F2
e2e_wait_for "Path:"
e2e_expect_contains "Path: $(pwd)"
e2e_keys Enter
e2e_wait_for "Files:"
e2e_keys Enter
e2e_wait_for "2 File(s)"
e2e_expect_row 19 "Albumist.Stm"
e2e_expect_row 20 "STAMPS.Stm"
e2e_keys Down Enter
e2e_wait_for "Penny Black"
e2e_wait_for "Ready"

# Once more with the mouse: New / Clear, then a double click on STAMPS.Stm (row 20, column 5),
# sent as SGR mouse reports: press, release, press.
e2e_clear_worksheet
e2e_wait_gone "Penny Black"
e2e_open_picker
e2e_wait_for "2 File(s)"
e2e_text $'\e[<0;5;20M\e[<0;5;20m\e[<0;5;20M'
e2e_text $'\e[<0;5;20m'
e2e_wait_for "Penny Black"
e2e_wait_for "Ready"
e2e_pass
