#!/usr/bin/env bash
# Four programs save the same worksheet at once, over and over (albumist-csv import --force into
# one T.Stm): every one of them must succeed without a false message, and afterwards the file and
# its backup must each be one whole version, never a mixture; nothing of the saves stays behind.
#   ALBUMIST_WRITER_ROUNDS  rounds (20 by default)
#   ALBUMIST_WRITER_LINKED=1  T.Stm has a second name (a hard link), so each save rewrites it in
#                             place
set -euo pipefail
csv=${ALBUMIST_CSV:?path of albumist-csv}
rounds=${ALBUMIST_WRITER_ROUNDS:-20}
linked=${ALBUMIST_WRITER_LINKED:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Four versions of different lengths, and each one imported alone as its reference.
for v in 1 2 3 4; do
  {
    echo "Catalog No,Description,Number Owned,Market Value"
    for line in $(seq 1 $((400 * v))); do echo "$v-$line,Version $v line $line,$line,$v.5"; done
  } > "v$v.csv"
  "$csv" import "v$v.csv" -o "ref$v.Stm"
done
cp ref1.Stm T.Stm
[ "$linked" = 1 ] && ln T.Stm L.Stm

one_of_the_versions() {
  local file=$1 v
  for v in 1 2 3 4; do cmp -s "$file" "ref$v.Stm" && return 0; done
  return 1
}

for round in $(seq 1 "$rounds"); do
  pids=()
  for v in 1 2 3 4; do
    "$csv" import "v$v.csv" -o T.Stm --force 2> "err$v" &
    pids+=($!)
  done
  for v in 1 2 3 4; do
    if ! wait "${pids[$((v - 1))]}"; then
      echo "round $round: writer $v failed: $(cat "err$v")"
      exit 1
    fi
    if [ -s "err$v" ]; then
      echo "round $round: writer $v said: $(cat "err$v")"
      exit 1
    fi
  done
  one_of_the_versions T.Stm || { echo "round $round: T.Stm is no whole version"; exit 1; }
  one_of_the_versions T.Stm.bak || { echo "round $round: T.Stm.bak is a mixture"; exit 1; }
  if [ "$linked" = 1 ]; then
    [ "$(stat -c %i T.Stm)" = "$(stat -c %i L.Stm)" ] || { echo "round $round: the names parted"; exit 1; }
  fi
  left=$(find . -name '.T.Stm*' | wc -l)
  [ "$left" -eq 0 ] || { echo "round $round: $left files of the saves left behind"; exit 1; }
done
echo "$rounds rounds of four writers: every save succeeded, every file and backup whole"
