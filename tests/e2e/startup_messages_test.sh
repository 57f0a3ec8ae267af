#!/usr/bin/env bash
# What keeps the program from starting is said on standard error before the terminal is taken:
# what is wrong with the terminal, with TERM's value, and a FILE that is no worksheet.
source "$(dirname "$0")/lib.sh"
e2e_setup

# refused EXIT TEXT: the program ended with status EXIT, TEXT on the screen (its standard error,
# wrapped at the pane's width, where a blank at the end of a row is lost: blanks are not compared).
refused() {
  local status
  status=$(e2e_wait_exit) || e2e_fail "the program did not end"
  [[ $status == "$1" ]] || e2e_fail "exit status $status, not $1"
  [[ $(e2e_screen | tr -d '\n ') == *"${2// /}"* ]] || e2e_fail "standard error lacks: $2"
  e2e_stop
}

E2E_TERM=no-such-terminal
e2e_start
refused 2 "albumist: cannot use this terminal: TERM=no-such-terminal: there is no terminfo entry"

if infocmp dumb >/dev/null 2>&1; then
  E2E_TERM=dumb
  e2e_start
  refused 2 "albumist: cannot use this terminal: TERM=dumb: the terminal cannot place the cursor"
fi

E2E_TERM=
e2e_start
refused 2 "albumist: cannot use this terminal: TERM is not set: set TERM to the terminal's type"

E2E_TERM=xterm-256color
echo "a shopping list" >notes.txt
e2e_start notes.txt
refused 2 "albumist: notes.txt is not a worksheet (.Stm) file"

e2e_pass
