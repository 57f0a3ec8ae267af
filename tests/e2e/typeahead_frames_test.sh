#!/usr/bin/env bash
# Keys typed ahead are worked off without a picture for each: a burst of Page Down keys reaches the
# terminal as a few frames, not one per key, and the screen ends on the page the last key shows.
source "$(dirname "$0")/lib.sh"
e2e_setup
[[ -x $ALBUMIST_BUILD_DIR/make-sample ]] || e2e_fail "not built: $ALBUMIST_BUILD_DIR/make-sample"

# A worksheet of 3000 filled lines (the sample's, over and over), so that every page differs.
"$ALBUMIST_BUILD_DIR/make-sample" SAMPLE.Stm >/dev/null || e2e_fail "make-sample failed"
python3 - <<'PY' || e2e_fail "cannot write BIG.Stm"
data = open("SAMPLE.Stm", "rb").read()
header, lines = bytearray(data[:256]), data[256:]
header[7:9] = (3000).to_bytes(2, "little")
open("BIG.Stm", "wb").write(bytes(header) + (lines * 3000)[:3000 * 128])
PY
rm SAMPLE.Stm
e2e_start BIG
e2e_wait_for "Ready"

bytes_seen() { stat -c %s "$E2E_ROOT/out.bytes"; }
_e2e_tmux pipe-pane -o -t "$E2E_SESSION" "cat >>'$E2E_ROOT/out.bytes'" || e2e_fail "pipe-pane"

# One key by itself: its frame's size is the yardstick.
e2e_keys PgDn
e2e_wait_row 2 "    20│"
sleep 0.5
one=$(bytes_seen)
((one > 100)) || e2e_fail "one Page Down wrote only $one bytes"

# 120 more in one burst: the cursor moves 19 lines a key, to line 2300.
keys=()
for ((i = 0; i < 120; i++)); do keys+=(PgDn); done
e2e_keys "${keys[@]}"
e2e_wait_row 2 "  2300│"
e2e_wait_for "Ready"
sleep 0.5
burst=$(($(bytes_seen) - one))
e2e_log "one key: $one bytes; 120 keys typed ahead: $burst bytes"
# A frame for each key would be about 120 times the one; a tenth of that already means that most
# keys went by without one.
((burst < 12 * one)) || e2e_fail "120 keys typed ahead wrote $burst bytes, one key $one"

# The picture the burst left is the whole page: away and back key by key draws the same.
after_burst=$(e2e_screen)
e2e_keys PgUp
e2e_wait_row 2 "  2281│"
e2e_keys PgDn
e2e_wait_row 2 "  2300│"
e2e_wait_for "Ready"
[[ "$(e2e_screen)" == "$after_burst" ]] || e2e_fail "the burst left another picture: $after_burst"

e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
e2e_pass
