#!/usr/bin/env bash
# Kills the saving program with SIGKILL at random moments: every time, the target file must be
# either the old version or the new one, whole — never a mixture and never a short file — and so
# must its backup; the next save clears away whatever temporary file the killed one left. A kill
# that leaves the writer's temporary behind landed inside a save; a run in which none did proved
# nothing and fails.
#
# The kill times come from a seed, printed when the test fails: ALBUMIST_KILL_SEED=N runs the same
# times again (where the kills land still depends on the machine's speed).
#   ALBUMIST_KILL_ROUNDS   rounds (40 by default)
#   ALBUMIST_KILL_LINKED=1 the target has a second name (a hard link), so every save rewrites it
#                          in place; after each kill the file is loaded once, which puts back the
#                          old content of a rewrite cut short, before it is compared
set -euo pipefail
tool=${ALBUMIST_SAVE_LOOP:?path of albumist_save_loop}
rounds=${ALBUMIST_KILL_ROUNDS:-40}
linked=${ALBUMIST_KILL_LINKED:-0}
seed=${ALBUMIST_KILL_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$seed
work=$(mktemp -d)
trap 'status=$?; rm -rf "$work"; [ $status -eq 0 ] || echo "kill times from ALBUMIST_KILL_SEED=$seed"' EXIT

mode=""
names="TARGET.Stm TARGET.Stm.bak"
if [ "$linked" = 1 ]; then
  mode=linked
  names="TARGET.Stm OTHER.Stm TARGET.Stm.bak"
fi

whole() {  # every file is one version or the other
  local round=$1 file
  for file in $names; do
    [ -e "$dir/$file" ] || continue
    if ! cmp -s "$dir/$file" "$dir/A.ref" && ! cmp -s "$dir/$file" "$dir/B.ref"; then
      echo "round $round: $file is neither version ($(stat -c %s "$dir/$file") bytes)"
      exit 1
    fi
  done
  if [ "$linked" = 1 ] && [ "$(stat -c %i "$dir/TARGET.Stm")" != "$(stat -c %i "$dir/OTHER.Stm")" ]; then
    echo "round $round: TARGET.Stm and OTHER.Stm are no longer one file"
    exit 1
  fi
}

kills=0
interrupted=0
undone=0
for round in $(seq 1 "$rounds"); do
  dir="$work/$round"
  mkdir -p "$dir"
  "$tool" "$dir" $mode &
  pid=$!
  for _ in $(seq 1 500); do [ -e "$dir/READY" ] && break; sleep 0.01; done
  [ -e "$dir/READY" ] || { echo "save loop did not start"; kill -9 $pid; exit 1; }
  # Let it save a few times, then kill it somewhere inside a save.
  sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 $pid
  wait $pid 2>/dev/null || true
  if [ ! -e "$dir/TARGET.Stm" ]; then
    continue  # killed before the first save finished: no file is a whole outcome too
  fi
  stale=$(find "$dir" -name '.TARGET.Stm*.albumist-*' | wc -l)
  [ "$stale" -gt 0 ] && interrupted=$((interrupted + 1))
  [ -e "$dir/.TARGET.Stm.albumist-undo" ] && undone=$((undone + 1))
  [ "$linked" = 1 ] && "$tool" "$dir" load
  [ -e "$dir/.TARGET.Stm.albumist-undo" ] && { echo "round $round: the load left the rewrite's record"; exit 1; }
  whole "$round"
  [ -e "$dir/TARGET.Stm.tmp" ] && { echo "round $round: the old fixed temporary name is used"; exit 1; }
  "$tool" "$dir" once
  for file in $names; do
    [ "$file" = TARGET.Stm.bak ] && continue
    cmp -s "$dir/$file" "$dir/A.ref" || { echo "round $round: the save after the kill failed"; exit 1; }
  done
  whole "$round"
  left=$(find "$dir" -name '.TARGET.Stm*.albumist-*' | wc -l)
  [ "$left" -eq 0 ] || { echo "round $round: $left temporary files left after the next save"; exit 1; }
  kills=$((kills + 1))
done
echo "$rounds rounds ($kills kills after the first save), every file whole;"
echo "$interrupted kills landed inside a save (a temporary file left), the next save removed it each time"
[ "$linked" = 1 ] && echo "$undone kills cut an in-place rewrite short, and the next load put the old content back"
[ "$interrupted" -gt 0 ] || { echo "no kill landed inside a save: nothing was tested"; exit 1; }
