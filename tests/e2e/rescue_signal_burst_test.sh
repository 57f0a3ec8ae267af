#!/usr/bin/env bash
# A hang-up often comes as two signals close together (the kernel's and the shell's), and a
# shutdown may send SIGTERM after SIGHUP: the requests after the first must not cut the rescue of
# unsaved work short. Each round edits a 3000-line worksheet and sends a burst of end signals; the
# rescue must be whole, no temporary file may stay, and the program must end by the first signal.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup

csv_tool="$ALBUMIST_BUILD_DIR/csv/albumist-csv"
[[ -x $csv_tool ]] || e2e_skip "albumist-csv is not built"
{
  echo "Catalog No,Description,Number Owned,Market Value"
  for line in $(seq 1 3000); do echo "$line,Line $line,1,0.5"; done
} > big.csv
"$csv_tool" import big.csv -o BIG.Stm >/dev/null || e2e_fail "could not make BIG.Stm"

for round in 1 2 3 4; do
  rm -rf Rescued
  edit="Burst $round"
  e2e_start BIG.Stm
  e2e_wait_for "Ready"
  e2e_keys Right
  e2e_cell "$edit" Enter
  e2e_wait_for "$edit"
  e2e_wait_for "Ready"
  pid=$(e2e_pid)
  # HUP and HUP again at once, then HUP and TERM a millisecond later.
  kill -s HUP "$pid"
  kill -s HUP "$pid" 2>/dev/null || true
  sleep 0.001
  kill -s HUP "$pid" 2>/dev/null || true
  kill -s TERM "$pid" 2>/dev/null || true
  status=$(e2e_wait_exit)
  [[ $status == 129 ]] || e2e_fail "round $round: exit status $status, not SIGHUP's"
  e2e_expect_tty_restored
  [[ -f Rescued/Rescued.Stm ]] || e2e_fail "round $round: no rescue file ($(ls -A Rescued 2>&1))"
  e2e_expect_file_contains Rescued/Rescued.Stm "$edit"
  size=$(stat -c %s Rescued/Rescued.Stm)
  [[ $size == $((128 * 3002)) ]] || e2e_fail "round $round: the rescue holds $size bytes"
  left=$(find Rescued -name '.*' | wc -l)
  [[ $left == 0 ]] || e2e_fail "round $round: $left temporary files left: $(ls -A Rescued)"
  e2e_stop
done
e2e_log "4 bursts of end signals: every rescue whole, ended by the first signal"
e2e_pass
