#!/usr/bin/env bash
# Started in a window of 80 x 24, the program names the window's size and the way out; ended
# before the window grew, it leaves the same words on standard error. Grown to 80 x 25 it starts.
source "$(dirname "$0")/lib.sh"
e2e_setup
NOTICE="The window is 80 x 24; Albumist needs at least 80 x 25. Enlarge it."
E2E_PANE_ROWS=24

e2e_start_program /bin/sh -c 'exec "$0" 2>"$1"' "$ALBUMIST_BIN" "$E2E_ROOT/stderr.txt"
e2e_wait_for "$NOTICE"
kill -s TERM "$(e2e_pid)"
e2e_wait_exit >/dev/null
grep -qxF "albumist: $NOTICE" "$E2E_ROOT/stderr.txt" ||
  e2e_fail "standard error: $(cat "$E2E_ROOT/stderr.txt")"
e2e_stop

e2e_start_program /bin/sh -c 'exec "$0" 2>"$1"' "$ALBUMIST_BIN" "$E2E_ROOT/stderr.txt"
e2e_wait_for "$NOTICE"
e2e_resize 80 25
e2e_wait_for "Ready"
e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
[[ ! -s $E2E_ROOT/stderr.txt ]] || e2e_fail "standard error after a start: $(cat "$E2E_ROOT/stderr.txt")"
e2e_pass
