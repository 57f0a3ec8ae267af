#!/usr/bin/env bash
# The report written to a file is plain text: fields never filled in are blanks, a printer entry
# never filled in sends no codes, and codes that were set come once, first, exactly as set.
source "$(dirname "$0")/lib.sh"
e2e_setup

CSV_TOOL="$ALBUMIST_BUILD_DIR/csv/albumist-csv"
[[ -x "$CSV_TOOL" ]] || e2e_fail "not built: $CSV_TOOL"

# Country, type, condition and comment never filled in; one catalogue number never filled in.
{
  echo "Catalog No,Description,Country,Market Value"
  echo "1,Penny Black,,250"
  echo ",No number yet,,3"
  echo "12,Basel Dove,Swiss,800"
} >gaps.csv
"$CSV_TOOL" import gaps.csv -o GAPS.Stm >/dev/null || e2e_fail "import failed"

# report_to_file NAME: loads GAPS.Stm, prints all lines to the file NAME.Prt.
report_to_file() {
  e2e_start
  e2e_wait_for "Ready"
  e2e_load "GAPS"
  e2e_wait_for "Basel Dove"
  e2e_file_item p "Print All, a Range or Missing?"
  e2e_keys a
  e2e_wait_for "Print to a file, or LPT 1, 2 or 3?"
  e2e_keys f
  e2e_wait_row 12 "File:  GAPS.Prt"
  e2e_keys C-End
  e2e_keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
  e2e_text "$1.Prt"
  e2e_keys Enter
  e2e_wait_for "Print value of whole worksheet?"
  e2e_keys y
  e2e_wait_gone "Print value of whole worksheet?"
  e2e_wait_for "Ready"
  [[ -f $1.Prt ]] || e2e_fail "$1.Prt was not written ($(ls))"
  e2e_stop
}

# expect_plain_text FILE: no NUL byte, and grep reads it as text.
expect_plain_text() {
  [[ $(tr -cd '\000' <"$1" | wc -c) == 0 ]] || e2e_fail "$1 holds NUL bytes"
  LC_ALL=C grep -qI "Basel Dove" "$1" || e2e_fail "grep takes $1 for binary"
  LC_ALL=C grep -q "^         No number yet " "$1" || e2e_fail "$1: the empty catalogue number moved the line"
}

# The default configuration: no codes at all, the header at once.
report_to_file PLAIN
[[ -f Albumist.Stm ]] || e2e_fail "no configuration file was made"
expect_plain_text PLAIN.Prt
[[ $(head -c 16 PLAIN.Prt) == "  Albumist (1.8)" ]] || e2e_fail "PLAIN.Prt begins with: $(head -c 16 PLAIN.Prt | od -c)"

# Codes set for printer 1 (record 2, bytes 10-39 of Albumist.Stm), blank-padded as the options
# editor stores them: they come once, at the start.
codes=$'\e(s17H'
printf '%-30s' "$codes" | dd of=Albumist.Stm bs=1 seek=$((128 + 10)) conv=notrunc status=none
report_to_file CODES
expect_plain_text CODES.Prt
[[ $(head -c 32 CODES.Prt) == "$(printf '%-30s\r\n' "$codes")" ]] ||
  e2e_fail "CODES.Prt begins with: $(head -c 32 CODES.Prt | od -c)"
[[ $(LC_ALL=C grep -aoF "$codes" CODES.Prt | wc -l) == 1 ]] || e2e_fail "the codes are sent more than once"

e2e_pass
