#!/usr/bin/env bash
# A whole session as a collector has it, started from a shell: type three stamp lines, sort them,
# search, add up the totals, save, clear, load through the file picker, print the report to a
# file, write the summary of missing catalogue numbers, open every menu and read one help chain,
# leave. The files written are compared with golden files (tests/e2e/golden/session.*; the date
# in the report and the summary replaced by MM-DD-YYYY), the shell's screen afterwards with the
# expected picture, and the terminal's settings with those before.
#
# E2E_UPDATE_GOLDEN=1 writes the files of this run into tests/e2e/golden/ instead of comparing;
# read them against the file formats before committing them.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
GOLDEN="$E2E_LIB_DIR/golden"
e2e_setup

# The size of a golden file: a file this run writes is whole once it has that size (any size while
# the golden files are being written anew).
golden_size() {
  if [[ ${E2E_UPDATE_GOLDEN:-0} != 1 ]]; then stat -c %s "$GOLDEN/$1"; fi
}


# The shell: a short prompt, the program on the PATH as "albumist", a clean screen.
mkdir -p "$E2E_ROOT/bin"
ln -s "$(cd "$(dirname "$ALBUMIST_BIN")" && pwd)/$(basename "$ALBUMIST_BIN")" "$E2E_ROOT/bin/albumist"
e2e_start_program /usr/bin/env INPUTRC=/dev/null HISTFILE=/dev/null /bin/bash --norc --noprofile -i
e2e_text "PS1='$ '; PATH=$(printf '%q' "$E2E_ROOT/bin"):\$PATH; stty -g >$(printf '%q' "$E2E_STATE/shell-before"); clear"
e2e_keys Enter
# The cleared screen: the prompt alone.
for ((i = 0; i < 200; i++)); do
  [[ $(e2e_screen | sed 's/ *$//' | grep -v '^$') == '$' ]] && break
  sleep 0.05
done
[[ $(e2e_screen | sed 's/ *$//' | grep -v '^$') == '$' ]] || e2e_fail "the shell did not start"
e2e_text "albumist"
e2e_keys Enter
e2e_wait_for "Ready"

# line CATALOG DESCRIPTION COUNTRY ISSUE-MO ISSUE-YR FACE ACQ-MO ACQ-YR TYPE CONDITION OWNED
#   PURCHASE MARKET COMMENT: one stamp line typed cell after cell (Right from column 10 opens
#   pane page 2, Right from column 13 the comment), then Down and Ctrl-Home to the next line.
line() {
  local i
  for ((i = 1; i < $#; i++)); do e2e_cell "${!i}" Enter Right; done
  e2e_cell "${!#}" Down
  e2e_keys C-Home
}
line 5 "Penny Black" GB 5 40 1 3 98 "Single Stamp" "Used Fine" 2 300 250 "Four margins"
line 3 "Inverted Jenny" USA 5 18 .24 6 99 "Plate Block" "NH Fine" 1 100000 150000 "Certificate"
line 12 "Basel Dove" Swiss 7 45 2.5 1 1 "Sheet" "Hinged F" 3 1500.5 800 "On cover"
e2e_wait_for "    4│"
e2e_wait_for "      12 Basel Dove"

# Sort / Catalog Number: 3, 5, 12 (right-justified numbers: the shorter one first).
e2e_keys M-s
e2e_wait_for "Current Value"
e2e_keys Enter
e2e_wait_gone "Current Value"
e2e_wait_for "    1│ 3"
e2e_wait_row 6 "       3 Inverted Jenny"
e2e_wait_row 7 "       5 Penny Black"
e2e_wait_row 8 "      12 Basel Dove"

# Search (Alt-L) for "dove", typed in small letters: the cursor goes to line 3, at the window's top.
e2e_keys M-l
e2e_wait_for "Search for what?"
e2e_text "dove"
e2e_keys Enter
e2e_wait_for "    3│ 12"
e2e_wait_row 6 "      12 Basel Dove"
e2e_expect_not_contains "Inverted Jenny"

# F9: purchases 300 + 100,000 + 1,500.50; values 2 x 250 + 150,000 + 3 x 800.
e2e_keys F9
e2e_wait_for "101,800.50"
e2e_wait_row 25 "│ Purchase:  101,800.50    Market:   152,900.00  ┘"

# File / Save File as "session".
e2e_save_as "session"
e2e_wait_gone "Save which file?"
e2e_wait_saved SESSION.Stm "$(golden_size session.Stm)"
e2e_wait_for "Saved SESSION.Stm: 3 lines"

# File / New / Clear, "Y".
e2e_clear_worksheet
e2e_wait_gone "Basel Dove"
e2e_wait_for "Ready"

# File / Load File, F2: path and pattern as offered, then SESSION.Stm, the second of the list.
e2e_open_picker
e2e_wait_for "2 File(s)"
# Sorted, down the first grid column.
e2e_wait_row 19 "││ Albumist.Stm "
e2e_wait_row 20 "││ SESSION.Stm "
e2e_keys Down Enter
e2e_wait_for "Basel Dove"
e2e_wait_for "Ready"
e2e_wait_row 6 "       3 Inverted Jenny"
# Loading draws the totals line anew, without totals.
e2e_wait_row 25 "│ Purchase:                Market:               ┘"

# File / Print: All, to a File (the name offered is SESSION.Prt), with the totals.
e2e_file_item p "Print All, a Range or Missing?"
e2e_keys a
e2e_wait_for "Print to a file, or LPT 1, 2 or 3?"
e2e_keys f
e2e_wait_for "Enter a file name below."
e2e_wait_row 12 "File:  SESSION.Prt"
e2e_keys Enter
e2e_wait_for "Print value of whole worksheet?"
e2e_keys y
e2e_wait_gone "Print value of whole worksheet?"
e2e_wait_for "Ready"
e2e_wait_saved SESSION.Prt "$(golden_size session.Prt)"
e2e_wait_for "Report written to SESSION.Prt: 1 page"

# File / Print, "M": the summary of missing numbers, named after the worksheet.
e2e_file_item p "Print All, a Range or Missing?"
e2e_keys m
e2e_wait_gone "Print All, a Range or Missing?"
e2e_wait_for "worksheet, or of each country?"
e2e_keys w
e2e_wait_gone "worksheet, or of each country?"
e2e_wait_for "Ready"
e2e_wait_saved SESSION.Mis "$(golden_size session.Mis)"
e2e_wait_for "Summary written to SESSION.Mis"
# The notice stays until the next key (Up on line 1 moves nothing).
e2e_keys Up
e2e_wait_gone "Summary written to SESSION.Mis"

# Every menu, each left with Esc; the screen afterwards as before.
before=$(e2e_settled_screen)
for menu in "M-f Exit to DOS" "M-a Statistics" "M-t Booklet Pane" "M-c Hinged A" \
  "M-s Current Value" "M-o Edit Options" "M-h Editing Configuration Options"; do
  e2e_keys "${menu%% *}"
  e2e_wait_for "${menu#* }"
  e2e_keys Escape
  e2e_wait_gone "${menu#* }"
done
e2e_wait_screen "$before" "the menus left marks on the screen"

# Help / General Instructions: three screens, a key for each.
e2e_keys M-h
e2e_wait_for "General Instructions"
e2e_keys Enter
for page in 1 2 3; do
  e2e_wait_for "General Instructions  $page of 3"
  e2e_keys Space
done
e2e_wait_gone "General Instructions  3 of 3"
e2e_wait_for "Ready"
e2e_wait_screen "$before" "the help screens left marks on the screen"

# Leave: Esc, "Y". The shell's screen is back as it was, with the next prompt.
e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_gone "Ready"
for ((i = 0; i < 100; i++)); do
  [[ $(e2e_screen | sed -n 2p) == '$' ]] && break
  sleep 0.05
done
e2e_screen | sed 's/ *$//' >"$E2E_ROOT/final_screen.txt"
for flag in alternate_on mouse_any_flag mouse_button_flag mouse_standard_flag mouse_sgr_flag; do
  [[ $(e2e_pane_flag $flag) == 0 ]] || e2e_fail "terminal left with $flag on"
done
[[ $(e2e_pane_flag cursor_flag) == 1 ]] || e2e_fail "terminal left with the cursor hidden"
e2e_text "stty -g >$(printf '%q' "$E2E_STATE/shell-after")"
e2e_keys Enter
for ((i = 0; i < 100; i++)); do
  [[ -s $E2E_STATE/shell-after ]] && break
  sleep 0.05
done
cmp -s "$E2E_STATE/shell-before" "$E2E_STATE/shell-after" ||
  e2e_fail "terminal settings differ after the program: $(cat "$E2E_STATE/shell-before") / $(cat "$E2E_STATE/shell-after")"

# The report and the summary carry today's date (mm-dd-yyyy); it becomes a placeholder, once
# checked to be the date of this run.
today_before=$(date +%m-%d-%Y)
for file in SESSION.Prt SESSION.Mis; do
  dates=$(grep -aoE '[0-9]{2}-[0-9]{2}-[0-9]{4}' "$file" | sort -u)
  [[ $dates == "$today_before" || $dates == "$(date +%m-%d-%Y)" ]] ||
    e2e_fail "$file: dates $dates, not today's"
  sed -E 's/[0-9]{2}-[0-9]{2}-[0-9]{4}/MM-DD-YYYY/g' "$file" >"$E2E_ROOT/$file"
done
cp SESSION.Stm "$E2E_ROOT/SESSION.Stm"

if [[ ${E2E_UPDATE_GOLDEN:-0} == 1 ]]; then
  mkdir -p "$GOLDEN"
  cp "$E2E_ROOT/SESSION.Stm" "$GOLDEN/session.Stm"
  cp "$E2E_ROOT/SESSION.Prt" "$GOLDEN/session.Prt"
  cp "$E2E_ROOT/SESSION.Mis" "$GOLDEN/session.Mis"
  cp "$E2E_ROOT/final_screen.txt" "$GOLDEN/session_final_screen.txt"
  e2e_log "golden files written to $GOLDEN"
fi
for pair in "SESSION.Stm session.Stm" "SESSION.Prt session.Prt" "SESSION.Mis session.Mis" \
  "final_screen.txt session_final_screen.txt"; do
  got="$E2E_ROOT/${pair% *}" want="$GOLDEN/${pair#* }"
  [[ -f $want ]] || e2e_fail "no golden file $want"
  if ! cmp -s "$want" "$got"; then
    diff <(od -An -c -w32 -v "$want") <(od -An -c -w32 -v "$got") | head -20 >&2
    e2e_fail "${pair% *} differs from $want (od -c of golden <, this run >)"
  fi
done
e2e_pass
