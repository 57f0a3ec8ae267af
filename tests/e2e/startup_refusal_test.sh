#!/usr/bin/env bash
# Without the screen library the program shows its refusal, ends, leaves the notice on the screen
# and gives the terminal back as it found it.
source "$(dirname "$0")/lib.sh"
e2e_setup --no-library
e2e_start
e2e_wait_for "Albumist.Alb not on drive/directory."
e2e_expect_contains "Can't continue.  Ending . ."
e2e_wait_exit >/dev/null
# The picture stays after the exit: the notice is still there, inside its frame.
e2e_expect_contains "Albumist.Alb not on drive/directory."
e2e_expect_contains "┌"
e2e_expect_tty_restored
e2e_expect_paste_mode_off
e2e_pass
