#!/usr/bin/env bash
# Keys arriving in bursts lose nothing: a stamp line typed cell after cell in one burst (cursor
# keys included), a description pasted whole, and a file name typed at the save prompt before
# the prompt has been drawn all end up in the saved ".Stm" file.
source "$(dirname "$0")/lib.sh"
e2e_setup

# field FILE LINE OFFSET WIDTH: the bytes of one field of worksheet line LINE (records 1 and 2
# are the configuration records).
field() { dd if="$1" bs=1 skip=$((256 + ($2 - 1) * 128 + $3)) count="$4" status=none; }

e2e_start
e2e_wait_for "Ready"
# Line 1, as one burst: catalogue number, Enter, Right, description, Enter, Right, country, Enter;
# then Down, Left, Left to the catalogue number of line 2, and Right to its description.
e2e_text $'C3a\r\e[CInverted Jenny 24c r\r\e[CUSA\r\e[B\e[D\e[DC3b\r\e[C'
e2e_wait_for "C3b"
# Line 2's description: 20 characters pasted at once.
e2e_paste "Curtiss Jenny 1918 x"
e2e_keys Enter
e2e_wait_for "C3b Curtiss Jenny 1918 x"
# File / Save File, and the name with its Enter in the same burst.
e2e_keys M-f Down Enter
e2e_text $'JENNY\r'
for ((i = 0; i < 100; i++)); do
  [[ -f JENNY.Stm ]] && break
  sleep 0.05
done
[[ -f JENNY.Stm ]] || e2e_fail "no JENNY.Stm saved; files: $(ls)"
e2e_wait_for "Ready"
[[ $(stat -c %s JENNY.Stm) == 512 ]] || e2e_fail "JENNY.Stm has $(stat -c %s JENNY.Stm) bytes, want 512"
[[ $(field JENNY.Stm 1 0 8) == *C3a* ]] || e2e_fail "line 1 catalogue number: $(field JENNY.Stm 1 0 8)"
[[ $(field JENNY.Stm 1 8 20) == "Inverted Jenny 24c r" ]] || e2e_fail "line 1 description: $(field JENNY.Stm 1 8 20)"
[[ $(field JENNY.Stm 1 28 7) == "USA    " ]] || e2e_fail "line 1 country: '$(field JENNY.Stm 1 28 7)'"
[[ $(field JENNY.Stm 2 0 8) == *C3b* ]] || e2e_fail "line 2 catalogue number: $(field JENNY.Stm 2 0 8)"
[[ $(field JENNY.Stm 2 8 20) == "Curtiss Jenny 1918 x" ]] || e2e_fail "line 2 description: $(field JENNY.Stm 2 8 20)"
e2e_pass
