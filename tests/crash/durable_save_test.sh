#!/usr/bin/env bash
# A save survives a power cut only when its steps reach the disk in order: the temporary file is
# created with no more permissions than the file it replaces (a private file's content is never
# readable by others, not even for a moment), written with the target's mode, synced, renamed
# over the target, and then the folder is synced so that the rename itself is on disk. The
# writer's calls are recorded by a preloaded library (albumist_syscall_trace) and checked here.
set -euo pipefail
tool=${ALBUMIST_SAVE_LOOP:?path of albumist_save_loop}
trace=${ALBUMIST_SYSCALL_TRACE:?path of the albumist_syscall_trace library}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The preloaded library comes after a sanitizer's run-time in a sanitized build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
umask 022

fail() {
  echo "$name: $*"
  echo "--- calls recorded:"
  grep -v '^write' "$log" || true
  exit 1
}

# Each case: a name, the mode of the file there before the save ("new" for none), the mode the
# saved file must have.
for case in private:0600:0600 group-readable:0640:0640 new-file:new:0644; do
  IFS=: read -r name before want <<<"$case"
  dir="$work/$name"
  mkdir -p "$dir"
  if [[ $before != new ]]; then
    printf 'old content\n' >"$dir/TARGET.Stm"
    chmod "$before" "$dir/TARGET.Stm"
  fi
  log="$work/$name.log"
  ALBUMIST_TRACE_LOG=$log LD_PRELOAD=$trace "$tool" "$dir" once
  [[ -s $log ]] || fail "nothing was recorded: the library was not preloaded"
  [[ $(stat -c %a "$dir/TARGET.Stm") == "${want#0}" ]] ||
    fail "saved with mode $(stat -c %a "$dir/TARGET.Stm"), not $want"
  # The temporary is the file renamed over the target (others, such as a lock, may be created).
  temp=$(awk '$1 == "rename" && $3 ~ /(^|\/)TARGET\.Stm$/ { print $2; exit }' "$log")
  [[ -n $temp ]] || fail "nothing was renamed over TARGET.Stm"
  # The checks, in the order of the steps; awk prints what is wrong, nothing when all is well.
  problem=$(awk -v want="$want" -v temp="$temp" '
    function octal(text,   i, n) { n = 0; for (i = 1; i <= length(text); i++) n = n * 8 + substr(text, i, 1); return n }
    function beyond(mode, allowed,   bit, extra) {  # whether mode has a bit that allowed lacks
      for (bit = 1; bit <= 2048; bit *= 2)
        if (int(mode / bit) % 2 == 1 && int(allowed / bit) % 2 == 0) return 1
      return 0
    }
    $1 == "create" && $2 == temp && !created {
      created = NR
      if (beyond(octal($3), octal(want))) print "temporary created with mode " $3 ", more than " want
    }
    $1 == "write" && $2 == temp {
      writes++; lastWrite = NR
      if ($3 != want) print "temporary written while its mode was " $3 ", not " want
    }
    $1 == "sync" && $2 == temp && $3 == "file" { synced = NR }
    $1 == "rename" && $2 == temp { renamed = NR }
    $1 == "sync" && $3 == "folder" && renamed && !folderSynced { folderSynced = NR }
    END {
      if (!created) { print "the temporary " temp " was not created by an open"; exit }
      if (!writes) print "the temporary was never written"
      if (!synced || synced < lastWrite) print "the temporary was not synced after its last write"
      if (!renamed) print "the temporary was not renamed over the target"
      else if (renamed < synced) print "the temporary was renamed before it was synced"
      if (!folderSynced) print "the folder was not synced after the rename"
    }' "$log")
  [[ -z $problem ]] || fail "$problem"
  echo "$name: created, written with mode $want, synced, renamed, folder synced"
done
