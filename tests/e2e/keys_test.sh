#!/usr/bin/env bash
# Every key the program uses reaches it as its key string, through tmux, under the terminal types
# the program meets most: xterm-256color, and tmux's own (screen, tmux-256color).
source "$(dirname "$0")/lib.sh"
e2e_setup

# tmux key name, then the bytes of the key string in hex.
KEYS=(
  Enter "0D" Escape "1B" BSpace "08" Tab "09" BTab "00 0F"
  Up "00 48" Down "00 50" Left "00 4B" Right "00 4D"
  Home "00 47" End "00 4F" PPage "00 49" NPage "00 51" IC "00 52" DC "00 53"
  F1 "00 3B" F2 "00 3C" F3 "00 3D" F4 "00 3E" F5 "00 3F"
  F6 "00 40" F7 "00 41" F8 "00 42" F9 "00 43" F10 "00 44"
  C-Left "00 73" C-Right "00 74" C-Home "00 77" C-End "00 75"
  C-c "03" C-s "13" C-q "11" C-z "1A"
)
# Alt + every letter at its PC scan code.
ALT_CODES=(1E 30 2E 20 12 21 22 23 17 24 25 26 32 31 18 19 10 13 1F 14 16 2F 11 2D 15 2C)
i=0
for letter in {a..z}; do
  KEYS+=("M-$letter" "00 ${ALT_CODES[i]}")
  i=$((i + 1))
done

for term in xterm-256color screen tmux-256color; do
  E2E_TERM=$term
  e2e_start_program "$ALBUMIST_KEYECHO"
  e2e_wait_for "keyecho"
  [[ $(e2e_pane_flag mouse_sgr_flag) == 1 && $(e2e_pane_flag mouse_button_flag) == 1 ]] ||
    e2e_fail "TERM=$term: mouse reporting is not on"
  n=0
  expected=""
  for ((k = 0; k < ${#KEYS[@]}; k += 2)); do
    n=$((n + 1))
    e2e_keys "${KEYS[k]}"
    # One key at a time: the next is sent only once this one has arrived (an Esc followed at
    # once by a letter would rightly be Alt + that letter).
    e2e_try_wait_for "#$n ${KEYS[k + 1]}" 5 || e2e_fail "TERM=$term: ${KEYS[k]} did not arrive as ${KEYS[k + 1]}"
    expected+=" ${KEYS[k + 1]}"
  done
  got=$(od -An -tx1 -v keys.raw | tr 'a-f' 'A-F' | tr -s ' \n' ' ')
  [[ "${got% }" == "$expected" ]] || e2e_fail "TERM=$term: extra or missing keys: $got"
  e2e_keys C-]
  e2e_wait_exit >/dev/null
  e2e_expect_tty_restored
  e2e_expect_paste_mode_off
  e2e_log "TERM=$term: all $n keys arrived"
  e2e_stop
done
e2e_pass
