#!/usr/bin/env bash
# Typing stamp lines in a real terminal: the Type menu sets the current line's type, and two whole
# lines typed cell after cell, each cell's text in one burst followed at once by the keys that
# leave it, are stored character for character (checked in the saved file's bytes).
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup


e2e_start
e2e_wait_for "Ready"

# Alt-T, "S" "S" (Single Stamp -> Sheet -> Souvenir Sht), Enter: line 1 gets the type, and the
# type column (screen columns 58-69) of its row shows it.
e2e_keys M-t
e2e_wait_for "Booklet Pane"
e2e_keys S
e2e_keys S
e2e_keys Enter
e2e_wait_gone "Booklet Pane"
e2e_wait_row 6 "$(printf '│%29s│%26sSouvenir Sht' '' '')"


# Line 1, moving with Right (Right from column 10 opens pane page 2, from column 13 page 3); the
# type column is stepped over, it keeps the type from the menu.
e2e_cell "101" Enter Right
e2e_cell "Penny Black 1d black" Enter Right
e2e_cell "GB" Enter Right
e2e_cell "5" Enter Right
e2e_cell "40" Enter Right
e2e_cell "1.5" Enter Right
e2e_cell "12" Enter Right
e2e_cell "98" Enter Right
e2e_keys Right
e2e_cell "Used Fine" Enter Right
e2e_cell "3" Enter Right
e2e_cell "250.75" Enter Right
e2e_cell "120.5" Enter Right
e2e_cell "Four margins" Down
# Line 2, moving between pane pages with Tab; Ctrl-Home goes back to the first column.
e2e_keys C-Home
e2e_cell "12a" Enter Right
e2e_cell "Inverted Jenny" Enter Right
e2e_cell "USA" Enter Right
e2e_cell "7" Enter Right
e2e_cell "18" Enter Right
e2e_cell ".24" Enter Right
e2e_cell "6" Enter Right
e2e_cell "99" Enter Right
e2e_cell "Plate Block" Enter Right
e2e_cell "NH Fine" Enter Tab
e2e_cell "1" Enter Right
e2e_cell "1000" Enter Right
e2e_cell "1500.25" Enter Tab
e2e_cell "Certificate" Down
e2e_wait_for "    3│"
e2e_wait_row 5 "│   Comment"
e2e_wait_row 6 "     101 Penny Black 1d black│Four margins"
e2e_wait_row 7 "     12a Inverted Jenny      │Certificate"

# File / Save File / a name.
e2e_save_as "typed"
e2e_wait_gone "Save which file?"
e2e_wait_for "Ready"
[[ -f TYPED.Stm ]] || e2e_fail "TYPED.Stm was not written ($(ls))"

# The records: 1 and 2 configuration, 3 and 4 the two lines (every field at its offset, text
# blank-padded, catalogue numbers right-justified, numbers little-endian; the total value is
# number owned x market value, composed when page 2 showed the line; reserved bytes zero).
python3 - TYPED.Stm <<'EOF' || e2e_fail "TYPED.Stm holds other bytes (see above)"
import struct, sys
data = open(sys.argv[1], "rb").read()
problems = []
if len(data) != 4 * 128:
    problems.append(f"{len(data)} bytes, not 4 records")
if data[0:3] != b"1.8":
    problems.append(f"version text {data[0:3]!r}")
FIELDS = [(0, "8s"), (8, "20s"), (28, "7s"), (35, "<h"), (37, "<h"), (39, "<f"), (43, "<h"),
          (45, "<h"), (47, "15s"), (62, "10s"), (72, "<i"), (76, "<d"), (84, "<d"), (92, "<d"),
          (100, "20s"), (120, "8s")]
LINES = {
    1: [b"     101", b"Penny Black 1d black", b"GB     ", 5, 40, 1.5, 12, 98,
        b"Souvenir Sht   ", b"Used Fine ", 3, 250.75, 120.5, 361.5, b"Four margins        ",
        bytes(8)],
    2: [b"     12a", b"Inverted Jenny      ", b"USA    ", 7, 18,
        struct.unpack("<f", struct.pack("<f", 0.24))[0], 6, 99, b"Plate Block    ",
        b"NH Fine   ", 1, 1000.0, 1500.25, 1500.25, b"Certificate         ", bytes(8)],
}
for line, values in LINES.items():
    base = 128 * (line + 1)
    for (offset, fmt), want in zip(FIELDS, values):
        got = struct.unpack_from(fmt, data, base + offset)[0]
        if got != want:
            problems.append(f"line {line} byte {offset} (file offset {base + offset}): {got!r}, want {want!r}")
print("\n".join(problems))
sys.exit(1 if problems else 0)
EOF
e2e_pass
