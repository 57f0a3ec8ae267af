#!/usr/bin/env bash
# Long and non-ASCII file names and accented letters typed at the keyboard: a worksheet picked
# under a long name is saved back into the same file; a UTF-8 name shows as itself and loads;
# "Zürich" typed into Country is stored as its code page 437 bytes.
source "$(dirname "$0")/lib.sh"
e2e_setup

# field FILE LINE OFFSET WIDTH: the bytes of one field of worksheet line LINE, in hex.
field_hex() { dd if="$1" bs=1 skip=$((256 + ($2 - 1) * 128 + $3)) count="$4" status=none | od -An -tx1 | tr -d ' \n'; }

e2e_start
e2e_wait_for "Ready"
e2e_text $'C3a\r\e[CFirst stamp\r\e[CZ\xc3\xbcrich\r'
e2e_wait_for "Zürich"
e2e_keys M-f Down Enter
e2e_wait_for "Save which file?"
e2e_text $'FIRST\r'
e2e_wait_for "Ready"
[[ $(field_hex FIRST.Stm 1 28 7) == 5a8172696368"20" ]] || e2e_fail "Country bytes: $(field_hex FIRST.Stm 1 28 7)"
cp FIRST.Stm my_collection.Stm
cp FIRST.Stm "B$(printf '\xc3\xa4')r.Stm"
rm FIRST.Stm

# Pick my_collection.Stm (entries: Albumist.Stm, Bär.Stm, my_collection.Stm), edit, save.
e2e_clear_worksheet
e2e_wait_gone "First stamp"
e2e_open_picker
e2e_expect_row 20 "Bär.Stm"
e2e_expect_row 21 "my_collecti»"
e2e_keys Down Down Enter
e2e_wait_for "First stamp"
e2e_keys Right
e2e_text $'Edited stamp\r'
e2e_wait_for "Edited stamp"
e2e_keys M-f Down Enter
e2e_wait_for "Save which file?"
e2e_expect_row 12 "my_collection"
e2e_keys Enter
e2e_wait_for "Replace it?"
e2e_keys y
e2e_wait_for "Ready"
e2e_expect_file_contains my_collection.Stm "Edited stamp"
[[ $(ls ./*.Stm | wc -l) == 3 ]] || e2e_fail "other .Stm files appeared: $(ls ./*.Stm)"

# Bär.Stm loads under its own name.
e2e_clear_worksheet
e2e_wait_gone "Edited stamp"
e2e_open_picker
e2e_keys Down Enter
e2e_wait_for "First stamp"
e2e_pass
