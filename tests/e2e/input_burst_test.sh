#!/usr/bin/env bash
# Fast typing, pastes and UTF-8 input arrive whole and in order.
source "$(dirname "$0")/lib.sh"
e2e_setup

# expect_log HEX...: keys.raw holds exactly these bytes.
expect_log() {
  local want got
  want="$*"
  got=$(od -An -tx1 -v keys.raw | tr 'a-f' 'A-F' | tr -s ' \n' ' ')
  got=${got# }
  [[ "${got% }" == "$want" ]] || e2e_fail "keys were: ${got% }; want: $want"
}
hex_of() { printf '%s' "$1" | od -An -tx1 -v | tr 'a-f' 'A-F' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

e2e_start_program "$ALBUMIST_KEYECHO"
e2e_wait_for "keyecho"

# A long text typed in one burst: every character, nothing taken for a sequence.
text="Inverted Jenny 1918 24c / Scott C3a, mint never hinged; plate block #8493 (Philadelphia)."
text+=" The quick brown fox jumps over the lazy dog 0123456789 [x] {y} <z> ~!@%^&*_+=|"
e2e_text "$text"
e2e_text "Z"
e2e_wait_for " 5A"
expect_log "$(hex_of "$text") 5A"

# A bracketed paste: Esc, "/" and line ends inside are plain text (an Esc is dropped, a line end
# is Enter), never Alt keys or a lone Esc.
e2e_paste "$(printf 'a/b\033c\nd\033[Ae\xc3\xa9')"
e2e_text "Q"
e2e_wait_for " 51"
expect_log "$(hex_of "$text") 5A $(hex_of "a/bc") 0D $(hex_of "d[Ae") 82 51"

# UTF-8 letters become their code page 437 bytes; a CJK letter has none and is ignored.
e2e_text "éü£中!"
e2e_wait_for " 21"
expect_log "$(hex_of "$text") 5A $(hex_of "a/bc") 0D $(hex_of "d[Ae") 82 51 82 81 9C 21"

# Mouse reports (SGR and the classic form) move the polled mouse state and make no keys.
e2e_text $'\e[<0;12;7M'
e2e_wait_for "mouse 12 7 1"
e2e_text $'\e[<0;12;7m'
e2e_wait_for "mouse 12 7 0"
e2e_text $'\e[M!*/'
e2e_wait_for "mouse 10 15 4"
next=$(($(stat -c %s keys.raw) + 1))  # one byte per key so far
e2e_text "!"
e2e_wait_for "#$next 21"
expect_log "$(hex_of "$text") 5A $(hex_of "a/bc") 0D $(hex_of "d[Ae") 82 51 82 81 9C 21 21"

e2e_keys C-]
e2e_wait_exit >/dev/null
e2e_expect_tty_restored
e2e_pass
