#!/usr/bin/env bash
# The terminal is given back when the program is killed or crashes.
source "$(dirname "$0")/lib.sh"
e2e_setup

for signal in TERM HUP INT SEGV ABRT; do
  e2e_start_program "$ALBUMIST_KEYECHO"
  e2e_wait_for "keyecho"
  kill -s "$signal" "$(e2e_pid)"
  status=$(e2e_wait_exit)
  [[ $status -ge 128 ]] || e2e_fail "SIG$signal: exit status $status, the signal did not end it"
  e2e_expect_tty_restored
  # Back on the shell's screen: the program's picture (on the alternate screen) is gone.
  e2e_wait_gone "keyecho" 5
  e2e_expect_paste_mode_off
  e2e_log "SIG$signal: terminal restored (status $status)"
  e2e_stop
done
# Suspended with SIGTSTP the shell gets a sane terminal; resumed, the program is raw again, shows
# its picture and reads keys.
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "keyecho"
tty=$(e2e_pane_flag pane_tty)
kill -s TSTP "$(e2e_pid)"
for ((i = 0; i < 100; i++)); do
  stty -a -F "$tty" | grep -qE '(^| )icanon( |$)' && break
  sleep 0.05
done
stty -a -F "$tty" | grep -qE '(^| )icanon( |$)' || e2e_fail "stopped program left the terminal raw"
[[ $(e2e_pane_flag alternate_on) == 0 ]] || e2e_fail "stopped program left the alternate screen on"
kill -s CONT "$(e2e_pid)"
e2e_wait_for "keyecho"
stty -a -F "$tty" | grep -qE '(^| )-icanon( |$)' || e2e_fail "resumed program is not raw"
e2e_keys C-c
e2e_wait_for "#1 03"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_expect_tty_restored
e2e_pass
