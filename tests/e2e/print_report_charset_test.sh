#!/usr/bin/env bash
# In a UTF-8 locale a report file is UTF-8, each letter where the screen shows it;
# ALBUMIST_REPORT_CHARSET=cp437 writes the code page 437 bytes of the report as before.
source "$(dirname "$0")/lib.sh"
e2e_setup

CSV_TOOL="$ALBUMIST_BUILD_DIR/csv/albumist-csv"
[[ -x "$CSV_TOOL" ]] || e2e_fail "not built: $CSV_TOOL"
{
  echo "Catalog No,Description,Country,Market Value,Comment"
  echo "1,Cérès,Ísland,250,½ ¢ ░"
  echo "12,Zürich 4 Rp,Schweiz,800,"
} >accents.csv
"$CSV_TOOL" import accents.csv -o ACCENTS.Stm 2>/dev/null || e2e_fail "import failed"

# report_to_file NAME [PROGRAM...]: loads ACCENTS.Stm, prints all lines to NAME.Prt.
report_to_file() {
  local name=$1
  shift
  e2e_start_program "$@"
  e2e_wait_for "Ready"
  e2e_load "ACCENTS"
  e2e_wait_for "Zürich"
  e2e_file_item p "Print All, a Range or Missing?"
  e2e_keys a
  e2e_wait_for "Print to a file, or LPT 1, 2 or 3?"
  e2e_keys f
  e2e_wait_row 12 "File:  ACCENTS.Prt"
  e2e_keys C-End
  e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
  e2e_text "$name.Prt"
  e2e_keys Enter
  e2e_wait_for "Print value of whole worksheet?"
  e2e_keys y
  e2e_wait_gone "Print value of whole worksheet?"
  e2e_wait_for "Ready"
  [[ -f $name.Prt ]] || e2e_fail "$name.Prt was not written ($(ls))"
  e2e_stop
}

report_to_file UTF8 "$ALBUMIST_BIN"
report_to_file OLD /usr/bin/env ALBUMIST_REPORT_CHARSET=cp437 "$ALBUMIST_BIN"

grep -q "Cérès" UTF8.Prt || e2e_fail "UTF8.Prt does not hold Cérès in UTF-8: $(grep -a Ceres UTF8.Prt | od -c | head)"
LC_ALL=C grep -q $'C\x82r\x8As' OLD.Prt || e2e_fail "OLD.Prt is not code page 437"
# The same report, character for character: every column where it was.
iconv -f CP437 -t UTF-8 OLD.Prt | cmp -s - UTF8.Prt || e2e_fail "UTF8.Prt is not OLD.Prt in UTF-8"
# Every line of the two as wide in characters as the other in bytes.
# widths LOCALE FILE: the length of each line in the locale's characters.
widths() {
  LC_ALL=$1 bash -c 'while IFS= read -r line; do printf "%d " "${#line}"; done <"$0"' "$2"
}
widths_utf8=$(widths C.UTF-8 UTF8.Prt)
widths_old=$(widths C OLD.Prt)
[[ $widths_utf8 == "$widths_old" ]] || e2e_fail "line widths differ: $widths_utf8 / $widths_old"

e2e_pass
