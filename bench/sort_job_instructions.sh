#!/usr/bin/env bash
# Instructions of the whole sort job through the main loop (3000 lines less 30) beside the
# reference's std::sort of the same keys with the records moved, for each shape: counts from
# valgrind's callgrind, which do not depend on the machine's load (cache misses and page faults
# are not in them; bench/pty_sort_job.py times the real thing).
#   bench/sort_job_instructions.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build-rel}
bench=$build/bench/bench_sort_job_bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# instructions FILTER FUNCTION: instructions inside FUNCTION in one iteration of FILTER (so short
# a minimum time runs the benchmark once).
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$2" \
    "$bench" --benchmark_filter="$1" --benchmark_min_time=0.000001 >/dev/null 2>&1
  callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}

echo "| input | job, 3000 lines | job, 30 lines | difference | std::sort + moves | ratio |"
echo "|---|---|---|---|---|---|"
shapes=(random sorted reversed organ-pipe all-equal)
for i in 0 1 2 3 4; do
  big=$(instructions "BM_SortJob/$i/3000\$" 'albumist::MainLoop(albumist::Program&)')
  small=$(instructions "BM_SortJob/$i/30\$" 'albumist::MainLoop(albumist::Program&)')
  ref=$(instructions "BM_StdSortJob/$i/3000\$" 'albumist::(anonymous namespace)::StdSortAndMove(*')
  awk -v s="${shapes[$i]}" -v b="$big" -v m="$small" -v r="$ref" \
    'BEGIN { printf "| %s | %d | %d | %d | %d | %.2fx |\n", s, b, m, b - m, r, (b - m) / r }'
done

# Where the 3000-line job's instructions go, inclusive of what each part calls (none of these
# functions calls another of them but as the columns say).
echo
echo "| input | drawing out the keys | ranking them (order checks, byte-by-byte sort, ranks) | placing equal keys (the scheme) | moving the lines | undo record | the rest |"
echo "|---|---|---|---|---|---|---|"
for i in 0 1 2 3 4; do
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
    --toggle-collect='albumist::MainLoop(albumist::Program&)' "$bench" \
    --benchmark_filter="BM_SortJob/$i/3000\$" --benchmark_min_time=0.000001 >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$out/cg" 2>/dev/null |
    awk -v s="${shapes[$i]}" '
      function n(x) { gsub(",", "", x); return x + 0 }
      /PROGRAM TOTALS/ { total = n($1) }
      /albumist::SortedOrder\(/ { sorted = n($1) }
      /albumist::OrderOfKeys\(/ { ranked += n($1) }
      /albumist::PartitionOrder\(/ || /albumist::EqualKeysOrder\(/ { placed += n($1) }
      /albumist::PutInOrder\(/ { moves = n($1) }
      /RecordReorder/ { undo = n($1) }
      END {
        printf "| %s | %d | %d | %d | %d | %d | %d |\n", s, sorted - ranked, ranked - placed, placed,
          moves, undo, total - sorted - moves - undo
      }'
done
