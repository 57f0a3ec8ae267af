#!/usr/bin/env bash
# Runs two builds' main-loop and redraw benchmarks in turn (A B A B ...), so that both see the same
# machine: BEFORE and AFTER are build folders (Release, with bench/ built).
# usage: bench/redraw_before_after.sh BEFORE_BUILD AFTER_BUILD [ROUNDS]
set -euo pipefail
before=$1 after=$2 rounds=${3:-5}
filter='BM_MainLoopPgDn$|BM_MainLoopPgDnSecondPage|BM_RedrawWindow/1$|BM_RedrawWindow/11$'
for ((i = 1; i <= rounds; i++)); do
  for side in before after; do
    dir=${!side}
    for b in bench_main_loop_bench bench_worksheet_bench; do
      [ -x "$dir/bench/$b" ] || continue
      "$dir/bench/$b" --benchmark_filter="$filter" 2>/dev/null |
        awk -v side="$side" '/^BM_/ {print side, $1, $2, $3, $NF}'
    done
  done
done | sort -k2,2 -k1,1 | awk '
  { key = $1 " " $2; v[key] = v[key] " " $3; n[key]++; unit[key] = $4; rate[key] = rate[key] " " $5 }
  END { for (k in v) print k, "ns:" v[k], " rates:" rate[k] }' | sort -k2,2 -k1,1
