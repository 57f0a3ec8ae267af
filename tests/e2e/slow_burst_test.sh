#!/usr/bin/env bash
# Keys typed ahead while the program is busy: a burst longer than one terminal read, whose reads
# cut escape sequences, on a large worksheet whose paging takes time. The burst ends with Alt-F,
# which must open the File menu; a cut-off sequence taken for a lone Esc would instead ask
# "Exit to DOS?".
source "$(dirname "$0")/lib.sh"
e2e_setup

# BIG.Stm: the configuration records (3000 lines configured) and 3000 used lines.
python3 - <<'PY' || e2e_fail "cannot write BIG.Stm"
import struct
settings = bytearray(128)
settings[0:3] = b"1.8"
struct.pack_into("<h", settings, 7, 3000)
printer = bytearray(128)
lines = bytearray()
for n in range(1, 3001):
    record = bytearray(128)
    record[0:8] = ("%-8d" % n).encode()
    record[8:28] = ("Burst stamp %-8d" % n).encode()
    record[28:35] = b"USA    "
    lines += record
with open("BIG.Stm", "wb") as f:
    f.write(settings + printer + lines)
with open("Albumist.Stm", "wb") as f:
    f.write(settings + printer)
PY

e2e_start
e2e_wait_for "Ready"
e2e_keys M-f
e2e_wait_for "Exit to DOS"
e2e_keys l Enter
e2e_wait_for "Load which file?"
e2e_text $'BIG\r'
e2e_wait_for "Burst stamp 1 "

burst=$'\e[H\e[H'
for ((i = 0; i < 200; i++)); do
  burst+=$'\e[6~\e[6~\e[6~\e[6~\e[6~\e[5~\e[5~\e[5~\e[5~\e[5~'
done
burst+=$'\ef'
((${#burst} > 4096)) || e2e_fail "the burst fits one read"
e2e_text "$burst"
deadline=$(($(date +%s) + 30))
until e2e_screen | grep -qE "New / Clear|Exit to DOS\?"; do
  (($(date +%s) < deadline)) || e2e_fail "neither the File menu nor the question came"
  sleep 0.1
done
e2e_expect_not_contains "Exit to DOS?"
e2e_expect_contains "New / Clear"
e2e_expect_contains "Burst stamp 1 "
e2e_pass
