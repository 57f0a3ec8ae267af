#!/usr/bin/env bash
# The help screens in a real terminal: every Help menu item shows its screens whole at 80 x 25,
# one key each (the options chain with its three printer boxes laid over the last page), Esc ends
# a chain early, and the worksheet is back after the last key. Then a first run through
# scripts/run into a fresh data folder: the library and SAMPLE.Stm are there, help works and the
# sample loads.
source "$(dirname "$0")/lib.sh"
[[ -f "$ALBUMIST_BUILD_DIR/ALBUMIST.ALB" ]] || e2e_fail "the build made no ALBUMIST.ALB"
e2e_setup

# The screen's frame covers rows 2-25 whole, below the menu bar.
expect_whole_frame() {
  local top bottom r row
  top=$(e2e_row 2)
  bottom=$(e2e_row 25)
  [[ $top =~ ^┌─+┤\ .*\ ├─+┐$ && ${#top} -eq 80 ]] || e2e_fail "top edge: '$top'"
  [[ $bottom =~ ^└─+┤\ .*\ ├─┘$ && ${#bottom} -eq 80 ]] || e2e_fail "bottom edge: '$bottom'"
  for ((r = 3; r <= 24; r++)); do
    row=$(e2e_screen | sed -n "${r}p")
    [[ ${row:0:1} =~ [│├] && ${row:79:1} =~ [│┤] ]] || e2e_fail "row $r is not framed: '$row'"
  done
  e2e_expect_row 1 "Help (F1)"
}

worksheet_is_back() {
  e2e_wait_gone "Any key"
  e2e_wait_for "Description"
  e2e_expect_row 3 "Ready"
}

# open_help ITEM: F1, then Down to the item and Enter.
open_help() {
  e2e_keys F1
  e2e_wait_for "Editing Configuration Options"
  local i
  for ((i = 1; i < $1; i++)); do e2e_keys Down; done
  e2e_keys Enter
}

# walk_chain ITEM TITLE...: each title in turn, a key each, then the worksheet again.
walk_chain() {
  local item=$1 title
  shift
  open_help "$item"
  for title in "$@"; do
    e2e_wait_for "$title"
    expect_whole_frame
    e2e_keys Space
  done
  e2e_wait_gone "$title"
  worksheet_is_back
}

e2e_start
e2e_wait_for "Ready"

walk_chain 1 "General Instructions  1 of 3" "General Instructions  2 of 3" \
  "General Instructions  3 of 3"
walk_chain 2 "Editing Lines  1 of 2" "Editing Lines  2 of 2"
walk_chain 3 "Loading or Saving Files"
walk_chain 4 "Printing  1 of 2" "Printing  2 of 2"

# The options chain: two pages, then the third with the printer boxes, a key only after the last.
open_help 5
e2e_wait_for "Configuration Options  1 of 3"
e2e_expect_contains "Alt-Q"
e2e_keys Space
e2e_wait_for "Configuration Options  2 of 3"
e2e_keys Space
e2e_wait_for "LaserJet (PCL)"
expect_whole_frame
e2e_expect_contains "Configuration Options  3 of 3"
e2e_expect_row 12 "Epson ESC/P"
e2e_expect_row 12 "Toshiba"
e2e_expect_contains "Esc (s16.66H"
e2e_keys Space
e2e_wait_gone "LaserJet (PCL)"
worksheet_is_back

# Esc on the first page ends the chain there.
open_help 1
e2e_wait_for "General Instructions  1 of 3"
e2e_keys Escape
e2e_wait_gone "General Instructions  1 of 3"
worksheet_is_back
e2e_expect_not_contains "2 of 3"
e2e_stop

# First run: a data folder that does not exist yet.
home="$E2E_ROOT/home"
e2e_start_program /usr/bin/env "ALBUMIST_HOME=$home" "ALBUMIST_BUILD_DIR=$ALBUMIST_BUILD_DIR" \
  "$E2E_LIB_DIR/../../scripts/run"
e2e_wait_for "Ready" 170
[[ -f "$home/ALBUMIST.ALB" ]] || e2e_fail "no ALBUMIST.ALB in the data folder"
cmp -s "$home/ALBUMIST.ALB" "$ALBUMIST_BUILD_DIR/ALBUMIST.ALB" || e2e_fail "ALBUMIST.ALB differs from the build's"
[[ -f "$home/SAMPLE.Stm" ]] || e2e_fail "no SAMPLE.Stm in the data folder"
size=$(stat -c %s "$home/SAMPLE.Stm")
((size % 128 == 0 && size / 128 - 2 >= 50)) || e2e_fail "SAMPLE.Stm has $size bytes"
open_help 1
e2e_wait_for "General Instructions  1 of 3"
expect_whole_frame
e2e_keys Escape
worksheet_is_back
e2e_keys M-f
e2e_wait_for "Load File"
e2e_keys Enter
e2e_wait_for "Load which file?"
e2e_text "sample"
e2e_keys Enter
e2e_wait_for "Windmill 6c red"
e2e_expect_contains "212"
e2e_pass
