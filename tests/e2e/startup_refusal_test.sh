#!/usr/bin/env bash
# Without the screen library the program shows its refusal, ends, leaves the notice on the screen
# and gives the terminal back as it found it; also on a terminal without an alternate screen.
source "$(dirname "$0")/lib.sh"
e2e_setup --no-library
for term in xterm-256color screen linux; do
  E2E_TERM=$term
  e2e_start
  e2e_wait_for "Albumist.Alb not on drive/directory."
  e2e_expect_contains "Can't continue.  Ending . ."
  e2e_wait_exit >/dev/null
  # The picture stays after the exit: the notice is still there, inside its frame, and the cursor
  # is where the program put it (row 22, column 1).
  e2e_expect_contains "Albumist.Alb not on drive/directory."
  e2e_expect_contains "┌"
  [[ $(e2e_cursor) == "22 1" ]] || e2e_fail "TERM=$term: cursor at $(e2e_cursor)"
  e2e_expect_tty_restored
  e2e_expect_paste_mode_off
  e2e_log "TERM=$term: refusal shown, terminal restored"
  e2e_stop
done
e2e_pass
