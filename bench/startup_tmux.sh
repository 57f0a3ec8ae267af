#!/usr/bin/env bash
# Program start to first frame inside tmux at 80 x 25: the time from starting the pane until
# capture-pane shows the status cell's "Ready" (polled every millisecond, so tmux's own delay is
# included). usage: bench/startup_tmux.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
work=$(mktemp -d)
trap 'tmux -L albumist-bench kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/ALBUMIST.ALB" "$work/"
times=()
for _ in $(seq 1 "$runs"); do
  tmux -L albumist-bench kill-server 2>/dev/null || true
  start=$(date +%s%N)
  LC_ALL=C.UTF-8 tmux -L albumist-bench -f /dev/null new-session -d -x 80 -y 25 -c "$work" \
    "TERM=xterm-256color $build/albumist"
  until tmux -L albumist-bench capture-pane -p 2>/dev/null | grep -q Ready; do sleep 0.001; done
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start to first frame in tmux: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", a[int((NR+1)/2)]/1000, a[1]/1000, a[NR]/1000, NR}'
