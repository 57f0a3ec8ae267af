#!/usr/bin/env bash
# The worksheet screen in a real terminal at 80 x 25, in colour and with "/M": the frame, headings
# and totals line in their places with the right Unicode box characters, and every cell's text,
# colour and the cursor exactly as the program drew them. The reference is the same program on the
# headless binding, fed the same keys (albumist_headless_picture); among the keys are bursts of
# 200 Down keys through a filled worksheet of 244 lines, scrolling the window all the way, and
# every other movement key.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup

PICTURE="$ALBUMIST_BUILD_DIR/tests/picture/albumist_headless_picture"
[[ -x $PICTURE ]] || e2e_fail "not built: $PICTURE"
[[ -x $ALBUMIST_BUILD_DIR/make-sample ]] || e2e_fail "not built: $ALBUMIST_BUILD_DIR/make-sample"

# A filled worksheet: the sample's lines over and over, 244 lines in a worksheet of 300 (the
# stampCount is the 16-bit number at byte 7 of record 1).
"$ALBUMIST_BUILD_DIR/make-sample" SAMPLE.Stm >/dev/null || e2e_fail "make-sample failed"
python3 - <<'EOF' || e2e_fail "cannot write BIG.Stm"
data = open("SAMPLE.Stm", "rb").read()
header, lines = bytearray(data[:256]), data[256:]
assert len(lines) >= 128 and len(lines) % 128 == 0, len(lines)
header[7:9] = (300).to_bytes(2, "little")
open("BIG.Stm", "wb").write(bytes(header) + (lines * 244)[:244 * 128])
EOF
rm SAMPLE.Stm
# The folder as the program finds it; every headless run starts from a copy of it.
cp -r "$E2E_DIR" "$E2E_ROOT/pristine"

# The attribute check: reads `capture-pane -e -N` and the headless attributes, and names the
# first cells whose colours differ. DOS colour c is ANSI colour (0 4 2 6 1 5 3 7)[c & 7], bright
# (c >= 8) as 90-97; background 40-47; bit 7 blink.
cat >"$E2E_ROOT/compare_attrs.py" <<'EOF'
import re, sys
screen = open(sys.argv[1], encoding="utf-8").read().split("\n")[:25]
want = [l.strip() for l in open(sys.argv[2])][:25]
ansi = [0, 4, 2, 6, 1, 5, 3, 7]
def expected(a):
    fg, bg = a & 15, (a >> 4) & 7
    return (30 + ansi[fg] if fg < 8 else 90 + ansi[fg - 8], 40 + ansi[bg], bool(a & 128))
bad = []
fg = bg = None  # tmux sends only changes, also from one row to the next
blink = False
for r, line in enumerate(screen, 1):
    cells = []
    for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line, re.S):
        if m.group(2) is not None:
            cells.append((fg, bg, blink))
            continue
        params = [int(p) if p else 0 for p in m.group(1).split(";")]
        i = 0
        while i < len(params):
            p = params[i]
            if p == 0: fg = bg = None; blink = False
            elif p == 5: blink = True
            elif p == 25: blink = False
            elif 30 <= p <= 37 or 90 <= p <= 97: fg = p
            elif p == 39: fg = None
            elif 40 <= p <= 47: bg = p
            elif 100 <= p <= 107: bg = p - 60
            elif p == 49: bg = None
            elif p in (38, 48): i += 2  # 256 colours: never sent for DOS colours
            i += 1
    if len(cells) != 80:
        bad.append(f"row {r}: {len(cells)} cells")
        continue
    for c in range(80):
        e = expected(int(want[r - 1][2 * c:2 * c + 2], 16))
        if cells[c] != e:
            bad.append(f"row {r} col {c + 1}: shown {cells[c]}, drawn {e}")
if bad:
    print("\n".join(bad[:10]))
    sys.exit(1)
EOF

# picture NAME ARGS...: the headless program's screen after ARGS (keys, --tail) into
# $E2E_ROOT/NAME.txt (trailing blanks cut), .attrs and .cursor.
picture() {
  local name=$1 run="$E2E_ROOT/headless"
  shift
  rm -rf "$run"
  cp -r "$E2E_ROOT/pristine" "$run"
  (cd "$run" && "$PICTURE" --attrs "$E2E_ROOT/$name.attrs" --cursor "$E2E_ROOT/$name.cursor" "$@") |
    sed 's/ *$//' >"$E2E_ROOT/$name.txt" || e2e_fail "headless run failed: $*"
  [[ $(wc -l <"$E2E_ROOT/$name.txt") == 25 ]] || e2e_fail "headless picture is not 25 rows"
}

# send KEYS...: the same key script to the pane, each "-l TEXT" as one literal burst and each run
# of key names in one send-keys call (a burst, as from a fast typist).
send() {
  local names=()
  while (($#)); do
    if [[ $1 == -l ]]; then
      ((${#names[@]})) && e2e_keys "${names[@]}"
      names=()
      e2e_text "$2"
      shift 2
    else
      names+=("$1")
      shift
    fi
  done
  ((${#names[@]})) && e2e_keys "${names[@]}"
  return 0
}

# shows NAME: 0 when the pane shows NAME.txt with the colours of NAME.attrs and the cursor of
# NAME.cursor; otherwise 1, with what differs in $mismatch.
shows() {
  local name=$1 row col visible
  if ! e2e_screen | sed 's/ *$//' | cmp -s - "$E2E_ROOT/$name.txt"; then
    mismatch="the texts differ (< drawn, > shown):"$'\n'"$(e2e_screen | sed 's/ *$//' | diff "$E2E_ROOT/$name.txt" -)"
    return 1
  fi
  e2e_screen_attrs_full >"$E2E_ROOT/$name.shown"
  if ! mismatch=$(python3 "$E2E_ROOT/compare_attrs.py" "$E2E_ROOT/$name.shown" "$E2E_ROOT/$name.attrs"); then
    mismatch="the colours differ:"$'\n'"$mismatch"
    return 1
  fi
  read -r row col visible <"$E2E_ROOT/$name.cursor"
  if [[ $(e2e_pane_flag cursor_flag) != "$visible" ]]; then
    mismatch="cursor visibility is not $visible"
    return 1
  fi
  if [[ $visible == 1 && $(e2e_cursor) != "$row $col" ]]; then
    mismatch="cursor at $(e2e_cursor), drawn at $row $col"
    return 1
  fi
  return 0
}

# expect_picture NAME: waits (the keys may still be arriving, the terminal still drawing) until
# the pane shows NAME exactly.
expect_picture() {
  local name=$1 deadline
  deadline=$(($(date +%s) + 30))
  until shows "$name"; do
    (($(date +%s) > deadline)) && e2e_fail "$name: not the headless picture: $mismatch"
    sleep 0.1
  done
  e2e_log "$name: same as the headless picture"
}

# The screen with every cell (trailing blanks kept) and the colours as escape sequences.
e2e_screen_attrs_full() { _e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION"; }

# The frame as the worksheet layout places it, in Unicode box characters.
expect_frame() {
  local row1 row3 row25
  row1=$(e2e_row 1)
  [[ $row1 == " Album~ist  (1.8)│ Alt:  File  Add  Type  Condition  Sort  Options  Help (F1)" ]] ||
    e2e_fail "menu bar: $row1"
  [[ ${row1:25:4} == File && ${row1:68:9} == "Help (F1)" ]] || e2e_fail "menu titles misplaced"
  row3=$(e2e_row 3)
  [[ $row3 == "┌$(printf '─%.0s' {1..60}) (no name) ┤Ready├┐" ]] || e2e_fail "top edge: $row3"
  e2e_expect_row 4 "│Catalog/│                    │       │Issue│Face │ Acq.│            │         │"
  e2e_expect_row 5 "│Scott # │Description         │Country│Mo Yr│Value│Mo Yr│    Type    │Condition│"
  row25=$(e2e_row 25)
  [[ $row25 =~ ^└.{29}"│ Purchase:"" "{16}"Market:"" "{15}┘$ ]] || e2e_fail "totals line: $row25"
  local r line
  for ((r = 6; r <= 24; r++)); do
    line=$(_e2e_tmux capture-pane -p -N -t "$E2E_SESSION" | sed -n "${r}p")
    [[ ${line:0:1} == │ && ${line:30:1} == │ && ${line:79:1} == │ ]] ||
      e2e_fail "row $r: box edges or pane separator missing: $line"
  done
}

FILL=(M-f l Enter -l big Enter)
DOWNS=()
for ((i = 0; i < 200; i++)); do DOWNS+=(Down); done

# Colour.
picture start
picture loaded "${FILL[@]}"
picture down200 "${FILL[@]}" "${DOWNS[@]}"
picture page2 "${FILL[@]}" "${DOWNS[@]}" Tab "${DOWNS[@]}"
MOVES=(PPage PPage NPage End C-End BTab Left Home Right Right Right Right Right Right Right Right
  Right Right Down C-Right Up C-Left)
picture moves "${FILL[@]}" "${DOWNS[@]}" Tab "${DOWNS[@]}" "${MOVES[@]}"
picture menu "${FILL[@]}" "${DOWNS[@]}" Tab "${DOWNS[@]}" "${MOVES[@]}" M-t
e2e_start
e2e_wait_for "Ready"
expect_picture start
expect_frame
send "${FILL[@]}"
expect_picture loaded
e2e_expect_row 2 "    1│"
send "${DOWNS[@]}"
expect_picture down200
e2e_expect_row 2 "  201│"
# Page 2 (number owned to percent increase), then down past the 244 used lines and the last line,
# 300: the worksheet grows at its end, so the cursor reaches line 401.
send Tab "${DOWNS[@]}"
expect_picture page2
e2e_expect_row 2 "  401│"
e2e_expect_row 4 "  #  │Total Purch.│   Market  │   Total    │ %  "
# Every other movement key, in one burst.
send "${MOVES[@]}"
expect_picture moves
send M-t
expect_picture menu
colour_screen=$(e2e_screen_attrs_full)
e2e_keys Escape
e2e_wait_gone "Booklet Pane"
e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
e2e_stop

# "/M": the monochrome scheme on the colour terminal.
picture mono_start --tail /M
picture mono_down200 --tail /M "${FILL[@]}" "${DOWNS[@]}"
picture mono_menu --tail /M "${FILL[@]}" "${DOWNS[@]}" Tab "${DOWNS[@]}" "${MOVES[@]}" M-t
e2e_start /M
e2e_wait_for "Ready"
expect_picture mono_start
expect_frame
send "${FILL[@]}" "${DOWNS[@]}"
expect_picture mono_down200
send Tab "${DOWNS[@]}" "${MOVES[@]}" M-t
expect_picture mono_menu
mono_screen=$(e2e_screen_attrs_full)
# The same texts, other colours: the colour scheme has the blue window background (ANSI 44),
# the monochrome one none at all.
[[ $colour_screen == *$'\e[44m'* ]] || e2e_fail "no blue background in colour"
[[ $mono_screen != *$'\e[44m'* ]] || e2e_fail "blue background with /M"
[[ $(sed 's/\x1b\[[0-9;]*m//g' <<<"$colour_screen") == $(sed 's/\x1b\[[0-9;]*m//g' <<<"$mono_screen") ]] ||
  e2e_fail "colour and /M screens differ in their texts"
e2e_keys Escape
e2e_wait_gone "Booklet Pane"
e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
e2e_expect_tty_restored
e2e_pass
