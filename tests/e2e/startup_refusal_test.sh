#!/usr/bin/env bash
# Without the screen library (in the current folder, in $ALBUMIST_HOME, in the installed data
# folder or next to the program) the program shows its refusal, ends, leaves the notice on the screen
# and gives the terminal back as it found it; also on a terminal without an alternate screen.
# Standard error, below the notice, names the folders searched.
source "$(dirname "$0")/lib.sh"
e2e_setup --no-library
# A copy of the program in a folder of its own: the build folder beside the built one holds a
# library, which the program would find there.
mkdir -p "$E2E_ROOT/bin"
cp "$ALBUMIST_BIN" "$E2E_ROOT/bin/albumist"
unset ALBUMIST_HOME
for term in xterm-256color screen linux; do
  E2E_TERM=$term
  e2e_start_program "$E2E_ROOT/bin/albumist"
  e2e_wait_for "Albumist.Alb not on drive/directory."
  e2e_expect_contains "Can't continue.  Ending . ."
  e2e_wait_exit >/dev/null
  # The picture stays after the exit: the notice is still there, inside its frame, and where the
  # program put the cursor (row 22, column 1) standard error tells where it looked.
  e2e_expect_contains "Albumist.Alb not on drive/directory."
  e2e_expect_contains "┌"
  told=$(e2e_screen | sed -n '22,25p' | tr -d '\n')
  [[ $told == "albumist: the screen library ALBUMIST.ALB is in none of $E2E_DIR, "*"$E2E_ROOT/bin; set ALBUMIST_HOME to the folder that holds it"* ]] ||
    e2e_fail "TERM=$term: standard error says: $told"
  e2e_expect_tty_restored
  e2e_expect_paste_mode_off
  e2e_log "TERM=$term: refusal shown, terminal restored"
  e2e_stop
done
# The built program in the same empty folder finds the library in its build folder.
E2E_TERM=xterm-256color
e2e_start
e2e_wait_for "Ready"
e2e_pass
