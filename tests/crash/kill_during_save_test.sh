#!/usr/bin/env bash
# Kills the saving program with SIGKILL at random moments: every time, the target file must be
# either the old version or the new one, whole — never a mixture and never a short file.
set -euo pipefail
tool=${ALBUMIST_SAVE_LOOP:?path of albumist_save_loop}
rounds=${ALBUMIST_KILL_ROUNDS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for round in $(seq 1 "$rounds"); do
  dir="$work/$round"
  mkdir -p "$dir"
  "$tool" "$dir" &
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
  if cmp -s "$dir/TARGET.Stm" "$dir/A.ref" || cmp -s "$dir/TARGET.Stm" "$dir/B.ref"; then
    :
  else
    echo "round $round: TARGET.Stm is neither version ($(stat -c %s "$dir/TARGET.Stm") bytes)"
    exit 1
  fi
done
echo "$rounds kills, every file whole"
