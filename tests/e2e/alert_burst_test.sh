#!/usr/bin/env bash
# Alert tones do not hold up keys already typed: a burst of searches that find nothing, each of
# which sounds the alert (a quarter second of tone), is read through at typing speed, and the
# keys after it arrive long before the tones' time would have run out.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start
e2e_wait_for "Ready"
# 60 searches for text that is nowhere (Alt-L, the text, Enter) in one burst: 16 seconds of
# tones if each were waited out.
burst=""
for ((i = 0; i < 60; i++)); do burst+=$'\elzz\r'; done
e2e_text "$burst"
e2e_text $'4242\r'
e2e_try_wait_for "4242" 8 || e2e_fail "the keys after the alerts were held up"
e2e_wait_for "Ready"
e2e_pass
