#!/usr/bin/env bash
# Frame characters and colours look right: code page 437 as Unicode, DOS colours as ANSI colours
# (DOS blue is ANSI 4, DOS red ANSI 1, DOS brown ANSI 3), bright foregrounds as bright colours
# with 256 colours and as bold with 8, the blink bit as blink; no colours at all on a terminal
# without them (display type 1).
source "$(dirname "$0")/lib.sh"
e2e_setup

sample_row() { e2e_screen_attrs | sed -n 24p; }

E2E_TERM=xterm-256color
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "display type 7"
e2e_expect_row 24 "┌─┐│└┘╔═╗║╚╝░▒▓█☺→"
row=$(sample_row)
[[ $row == *$'\e[93m\e[44mYellowOnBlue'* ]] || e2e_fail "yellow on blue: $(cat -v <<<"$row")"
[[ $row == *$'\e[97m\e[41mWhiteOnRed'* ]] || e2e_fail "white on red: $(cat -v <<<"$row")"
[[ $row == *$'\e[30m\e[47mBlackOnGrey'* ]] || e2e_fail "black on grey: $(cat -v <<<"$row")"
[[ $row == *$'\e[5m\e[93mBlinkYellow'* ]] || e2e_fail "blink: $(cat -v <<<"$row")"
[[ $row == *$'\e[36mCyan'* ]] || e2e_fail "cyan: $(cat -v <<<"$row")"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_stop

E2E_TERM=screen  # 8 colours: bright by bold
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "display type 7"
row=$(sample_row)
[[ $row == *$'\e[1m\e[33m\e[44mYellowOnBlue'* ]] || e2e_fail "8 colours: $(cat -v <<<"$row")"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_stop

E2E_PANE_LOCALE=C  # no UTF-8: frames drawn with ASCII
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "display type 7"
e2e_expect_row 24 "+-+|+++-+|++####??  YellowOnBlue"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_stop
E2E_PANE_LOCALE=C.UTF-8

E2E_TERM=xterm-mono  # no colours: monochrome display, reverse for a background
e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "display type 1"
row=$(sample_row)
[[ $row != *$'\e[3'[0-7]m* && $row != *$'\e[4'[0-7]m* ]] || e2e_fail "colours on mono: $(cat -v <<<"$row")"
[[ $row == *$'\e[7mBlackOnGrey'* ]] || e2e_fail "reverse: $(cat -v <<<"$row")"
# Yellow (bright) on blue: bold and reverse; grey on black: plain.
[[ $row == *$'\e[1;7mYellowOnBlue'* ]] || e2e_fail "bold reverse: $(cat -v <<<"$row")"
[[ $row == *$'\e[1;5mBlinkYellow'* ]] || e2e_fail "bold blink: $(cat -v <<<"$row")"
e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_expect_tty_restored
e2e_pass
