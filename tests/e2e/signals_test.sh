#!/usr/bin/env bash
# The terminal is given back when the program is killed or crashes.
source "$(dirname "$0")/lib.sh"
e2e_setup

# Each signal and the status of a process it ended (128 + its number): the terminal is mended and
# the signal raised again, so the shell sees the signal, not an abort or an ordinary exit.
for case in TERM:143 HUP:129 INT:130 SEGV:139 ABRT:134; do
  signal=${case%:*} expected=${case#*:}
  e2e_start_program "$ALBUMIST_KEYECHO"
  e2e_wait_for "keyecho"
  kill -s "$signal" "$(e2e_pid)"
  status=$(e2e_wait_exit)
  [[ $status == "$expected" ]] || e2e_fail "SIG$signal: exit status $status, not $expected"
  e2e_expect_tty_restored
  # Back on the shell's screen: the program's picture (on the alternate screen) is gone.
  e2e_wait_gone "keyecho" 5
  e2e_expect_paste_mode_off
  e2e_log "SIG$signal: terminal restored (status $status)"
  e2e_stop
done

# An exception nobody catches: the terminal comes back first, and the report of the exception is
# left readable on the shell's screen.
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "keyecho"
e2e_keys 'C-\'
status=$(e2e_wait_exit)
[[ $status == 134 ]] || e2e_fail "uncaught exception: exit status $status"
e2e_expect_tty_restored
e2e_wait_for "uncaught test exception" 5
e2e_expect_not_contains "every key as hex"
e2e_stop

# Suspended with SIGTSTP under a job-control shell, the program gives the shell its screen and a
# sane terminal; brought back with fg it is raw again, shows its picture and reads keys.
e2e_stop
e2e_start_program /bin/bash --norc --noprofile -i
e2e_text "PS1='prompt> '"
e2e_keys Enter
e2e_wait_for "prompt> "
e2e_text "$(printf '%q' "$ALBUMIST_KEYECHO")"
e2e_keys Enter
e2e_wait_for "keyecho:"
program=$(pgrep -P "$(e2e_pid)")
[[ -n $program ]] || e2e_fail "no key echo process under the shell"
kill -s TSTP "$program"
e2e_wait_for "Stopped"
e2e_expect_not_contains "keyecho:"
tty=$(e2e_pane_flag pane_tty)
stty -a -F "$tty" | grep -qE '(^| )-isig( |$)' && e2e_fail "stopped program left the terminal raw"
[[ $(e2e_pane_flag mouse_any_flag) == 0 ]] || e2e_fail "stopped program left mouse reporting on"
e2e_text "fg"
e2e_keys Enter
e2e_wait_for "keyecho:"
e2e_keys C-c
e2e_wait_for "#1 03"
e2e_keys C-]
e2e_wait_for "prompt> "
e2e_pass
