#!/usr/bin/env bash
# The real program in tmux: starts on its worksheet screen, ends through Esc and "Y", and gives the
# shell its screen and terminal back.
source "$(dirname "$0")/lib.sh"
e2e_setup
for term in xterm-256color linux; do
  E2E_TERM=$term
  e2e_start
  e2e_wait_for "Ready"
  e2e_expect_row 1 "File  Add  Type  Condition  Sort  Options  Help (F1)"
  if [[ $term == xterm-256color ]]; then
    [[ $(e2e_pane_flag alternate_on) == 1 ]] || e2e_fail "the program does not use the alternate screen"
  fi
  e2e_keys Escape
  e2e_wait_for "Press [Y]es or [N]o"
  e2e_keys y
  status=$(e2e_wait_exit)
  [[ $status == 0 ]] || e2e_fail "TERM=$term: exit status $status"
  e2e_expect_not_contains "Ready"
  e2e_expect_tty_restored
  e2e_expect_paste_mode_off
  e2e_log "TERM=$term: ended cleanly"
  e2e_stop
done
e2e_pass
