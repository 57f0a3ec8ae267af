#!/usr/bin/env bash
# The terminal around the 80 x 25 picture: a larger window shows it centred (the mouse mapped
# back onto it), a smaller one lets no key through, the mouse is reported only while the file
# picker shows, and a click whose press and release come in one write still counts.
source "$(dirname "$0")/lib.sh"
e2e_setup

mouse_flags() {
  local flag out=""
  for flag in mouse_button_flag mouse_sgr_flag; do out+=$(e2e_pane_flag $flag); done
  echo "$out"
}

e2e_start
e2e_wait_for "Ready"
menu_row=$(e2e_row 1)

# Outside the picker the terminal selects text itself: no mouse reporting.
[[ $(mouse_flags) == 00 ]] || e2e_fail "mouse reported on the worksheet: $(mouse_flags)"
# Two worksheets to pick from.
e2e_text $'C3a\r\e[CFirst stamp\r'
e2e_keys M-f Down Enter
e2e_wait_for "Save which file?"
e2e_text $'FIRST\r'
e2e_wait_for "Ready"
e2e_expect_file_contains FIRST.Stm "First stamp"
sed 's/First stamp/Other stamp/' FIRST.Stm >SECOND.Stm
e2e_clear_worksheet
e2e_wait_gone "First stamp"

# In the picker the mouse is reported; one write holding a press and its release selects the
# entry under it (SECOND.Stm, row 20, column 5; entry 1 is Albumist.Stm)...
e2e_open_picker
[[ $(mouse_flags) == 11 ]] || e2e_fail "mouse not reported in the picker: $(mouse_flags)"
e2e_expect_row 21 "SECOND.Stm"
sleep 0.6 # a first press right after the list appears would count as a double click
e2e_text $'\e[<0;5;21M\e[<0;5;21m'
sleep 0.6
e2e_keys Enter
e2e_wait_for "Other stamp"
[[ $(mouse_flags) == 00 ]] || e2e_fail "mouse still reported after the picker: $(mouse_flags)"

# ... and two such writes in quick succession open it.
e2e_clear_worksheet
e2e_wait_gone "Other stamp"
e2e_open_picker
sleep 0.6
e2e_text $'\e[<0;5;20M\e[<0;5;20m'
e2e_text $'\e[<0;5;20M\e[<0;5;20m'
e2e_wait_for "First stamp"

# A 120 x 40 window: the picture in its middle, offsets rounded down (7 rows, 20 columns).
e2e_resize 120 40
e2e_wait_row 8 "${menu_row:0:20}"
[[ "$(e2e_row 8)" == "$(printf '%20s' '')${menu_row}" ]] ||
  e2e_fail "menu bar not at row 8, column 21: '$(e2e_row 8)'"
# A click in the picker lands on the entry drawn under it.
e2e_clear_worksheet
e2e_wait_gone "First stamp"
e2e_open_picker
sleep 0.6
e2e_text $'\e[<0;25;28M\e[<0;25;28m'
e2e_text $'\e[<0;25;28M\e[<0;25;28m'
e2e_wait_for "Other stamp"

# A 60 x 20 window: the notice, and File / Save typed blind does nothing.
e2e_resize 60 20
e2e_wait_for "Albumist needs"
e2e_keys M-f Down Enter
e2e_text $'BLIND\r'
sleep 0.5
e2e_resize 80 25
e2e_wait_for "Ready"
e2e_expect_not_contains "Save which file?"
e2e_expect_not_contains "Exit to DOS"
[[ ! -e BLIND.Stm ]] || e2e_fail "a file was written while the window was too small"
e2e_pass
