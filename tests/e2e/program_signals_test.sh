#!/usr/bin/env bash
# SIGTERM and SIGHUP end the program on any of its screens (the worksheet, an open menu, a message
# box, the file picker, a help screen) and leave the terminal as it was before: the same settings
# (stty), the shell's screen with nothing of the program's boxes on it, mouse reporting and
# bracketed paste off, the cursor shown.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup

# Each screen: the keys that open it and a text it shows.
open_worksheet() { :; }
open_menu() {
  e2e_keys M-t
  e2e_wait_for "Booklet Pane"
}
open_message_box() {
  e2e_keys Escape
  e2e_wait_for "Exit to DOS?"
}
open_picker() { e2e_open_picker; }
open_help() {
  e2e_keys F1
  e2e_wait_for "General Instructions"
  e2e_keys Enter
  e2e_wait_for "General Instructions  1 of 3"
}

for screen in worksheet menu message_box picker help; do
  # The program ends as the signal would end it: 128 + its number.
  for case in TERM:143 HUP:129; do
    signal=${case%:*} expected=${case#*:}
    e2e_start
    e2e_wait_for "Ready"
    "open_$screen"
    kill -s "$signal" "$(e2e_pid)"
    status=$(e2e_wait_exit)
    [[ $status == "$expected" ]] || e2e_fail "$screen, SIG$signal: exit status $status, not $expected"
    e2e_expect_tty_restored
    # The shell's screen: the program drew on the alternate screen, and the pane's own screen
    # was empty before it started; the shell may have said how its child ended.
    if [[ -n $(e2e_screen | grep -vxE 'Terminated|Hangup' | tr -d ' \n') ]]; then
      e2e_fail "$screen, SIG$signal: the program's picture is left on the screen"
    fi
    e2e_expect_paste_mode_off
    e2e_log "$screen, SIG$signal: terminal restored (status $status)"
    e2e_stop
  done
done
e2e_pass
