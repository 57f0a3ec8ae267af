# shellcheck shell=bash
# End-to-end test library: runs the real program inside a private tmux server at 80 x 25 under a
# UTF-8 locale, types with send-keys and reads the screen with capture-pane.
#
# Writing a new test: create tests/e2e/NAME_test.sh (ctest picks up every *_test.sh and runs it
# with bash after the program is built; label "e2e"). A test looks like this:
#
#   #!/usr/bin/env bash
#   source "$(dirname "$0")/lib.sh"
#   e2e_setup                      # temp data folder with ALBUMIST.ALB, now the cwd
#   e2e_start                      # build/albumist in a fresh 80 x 25 pane (args are passed on)
#   e2e_wait_for "Ready"           # fails the test (with a screen dump) after 10 s
#   e2e_keys M-f                   # tmux key names: Enter Escape Up F1 C-Left M-a BTab ...
#   e2e_text "Inverted Jenny"      # literal text, sent in one burst
#   e2e_expect_contains "Jenny"    # checks the screen now
#   e2e_expect_file_contains NAME.Stm "Inverted Jenny"
#   e2e_pass                       # prints PASS and cleans up (the EXIT trap cleans up anyway)
#
# More: e2e_paste TEXT (a bracketed paste), e2e_row N, e2e_cursor, e2e_screen_attrs (with SGR
# codes), e2e_resize COLS ROWS, e2e_wait_gone TEXT, e2e_wait_exit (prints the exit status),
# e2e_expect_tty_restored and e2e_expect_paste_mode_off (after the program has ended),
# e2e_pane_flag NAME (tmux pane formats such as alternate_on), e2e_wait_saved FILE [BYTES] (a file
# written whole), e2e_start_program PROG ARGS (any
# program, e.g. the key echo $ALBUMIST_KEYECHO), e2e_stop (then e2e_start again for another run,
# say under another E2E_TERM), e2e_file_item LETTER PROMPT, e2e_save_as NAME, e2e_load NAME. See keys_test.sh and typing_burst_test.sh for examples.
#
# Every check fails the whole test at once (exit 1) with the screen dumped to stderr, so a test is a
# straight sequence of steps. Exit code 77 means "skipped" (no tmux). Tests run in parallel: each
# has its own tmux socket and its own folder, and never touches the user's tmux. e2e_setup sets an
# EXIT trap that stops tmux and removes the folders: a test must not set its own.
#
# Environment (set by ctest; the defaults work when run by hand from the source tree):
#   ALBUMIST_BIN        the program                 (default <source>/build/albumist)
#   ALBUMIST_BUILD_DIR  where the build put things  (default the folder of ALBUMIST_BIN)
#   ALBUMIST_KEYECHO    the test-only key echo program
#   E2E_TERM            TERM inside the pane        (default xterm-256color; also screen, tmux-256color)
#   E2E_PANE_LOCALE     LANG and LC_ALL inside the pane (default C.UTF-8)
#   E2E_PANE_ROWS       rows of the pane a test starts (default 25)
#   E2E_KEEP=1          keep the temp folder after the test (its path is printed)
#
# Besides the data folder, e2e_setup makes a state folder ($E2E_STATE) where the pane's wrapper
# writes: pid (of the program), exit (its exit status, written once it has ended), and
# stty-before / stty-after (`stty -g` of the pane's terminal around the run; .txt: `stty -a`).

E2E_LIB_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
: "${ALBUMIST_BIN:=$E2E_LIB_DIR/../../build/albumist}"
: "${ALBUMIST_BUILD_DIR:=$(dirname "$ALBUMIST_BIN")}"
: "${ALBUMIST_KEYECHO:=$ALBUMIST_BUILD_DIR/tests/e2e/albumist_keyecho}"
: "${E2E_TERM:=xterm-256color}"
E2E_LOCALE=C.UTF-8
: "${E2E_PANE_LOCALE:=$E2E_LOCALE}"
: "${E2E_PANE_ROWS:=25}"
E2E_SESSION=e2e
E2E_NAME="$(basename "$0" .sh)"

_e2e_tmux() { LC_ALL=$E2E_LOCALE LANG=$E2E_LOCALE tmux -u -L "$E2E_SOCKET" "$@"; }

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*" >&2; }

# Fails the test: message, the current screen, and exit 1.
e2e_fail() {
  e2e_log "FAIL: $*"
  if [[ -n "${E2E_SOCKET:-}" ]] && _e2e_tmux has-session -t "$E2E_SESSION" 2>/dev/null; then
    echo "----- screen -----" >&2
    _e2e_tmux capture-pane -p -t "$E2E_SESSION" >&2 || true
    echo "------------------" >&2
  fi
  exit 1
}

e2e_skip() {
  e2e_log "SKIP: $*"
  exit 77
}

e2e_pass() {
  e2e_log "PASS"
  exit 0
}

_e2e_cleanup() {
  # Everything that could still write into the folders is gone before they are removed.
  if [[ -n "${E2E_SOCKET:-}" ]]; then _e2e_stop_server || e2e_log "tmux server did not go away"; fi
  if [[ -n "${E2E_ROOT:-}" && -d "$E2E_ROOT" ]]; then
    if [[ "${E2E_KEEP:-0}" == 1 ]]; then
      e2e_log "kept $E2E_ROOT"
    else
      rm -rf -- "$E2E_ROOT"
    fi
  fi
}

# e2e_setup [--no-library]: makes the temp folders and cd's into the data folder ($E2E_DIR).
# ALBUMIST.ALB comes from the build folder when the build made one, else a stand-in of 74 blanks.
e2e_setup() {
  command -v tmux >/dev/null || e2e_skip "tmux is not installed"
  local library=1
  [[ "${1:-}" == --no-library ]] && library=0
  E2E_ROOT="$(mktemp -d "${TMPDIR:-/tmp}/albumist-e2e.XXXXXX")"
  E2E_DIR="$E2E_ROOT/data"
  E2E_STATE="$E2E_ROOT/state"
  mkdir -p "$E2E_DIR" "$E2E_STATE"
  E2E_SOCKET="albumist-e2e-$$-${RANDOM}${RANDOM}"
  trap _e2e_cleanup EXIT
  if [[ $library == 1 ]]; then
    if [[ -f "$ALBUMIST_BUILD_DIR/ALBUMIST.ALB" ]]; then
      cp "$ALBUMIST_BUILD_DIR/ALBUMIST.ALB" "$E2E_DIR/ALBUMIST.ALB"
    else
      printf '%74s' '' >"$E2E_DIR/ALBUMIST.ALB"
    fi
  fi
  cat >"$E2E_ROOT/run.sh" <<'EOF'
#!/bin/sh
# The pane's process: records the terminal state around one run of the program, then idles so
# that the last picture stays on the screen for capture-pane.
state=$1
shift
stty -a >"$state/stty-before.txt" 2>&1
stty -g >"$state/stty-before" 2>&1
sh -c 'echo $$ >"$0/pid"; exec "$@"' "$state" "$@"
echo $? >"$state/exit.tmp"
stty -a >"$state/stty-after.txt" 2>&1
stty -g >"$state/stty-after" 2>&1
mv "$state/exit.tmp" "$state/exit"
exec sleep 100000
EOF
  chmod +x "$E2E_ROOT/run.sh"
  cat >"$E2E_ROOT/tmux.conf" <<'EOF'
set -g status off
set -g default-size 80x25
set -g history-limit 0
EOF
  cd "$E2E_DIR" || e2e_fail "cannot enter $E2E_DIR"
}

# e2e_start_program PROGRAM [ARGS...]: runs any program in a fresh 80 x 25 pane, cwd $E2E_DIR,
# with TERM=$E2E_TERM and a UTF-8 locale.
e2e_start_program() {
  [[ -x "$1" ]] || e2e_fail "not built: $1"
  local cmd q
  cmd="exec env TERM=$E2E_TERM LANG=$E2E_PANE_LOCALE LC_ALL=$E2E_PANE_LOCALE"
  for q in /bin/sh "$E2E_ROOT/run.sh" "$E2E_STATE" "$@"; do cmd+=" $(printf '%q' "$q")"; done
  rm -f "$E2E_STATE/pid" "$E2E_STATE/exit"
  _e2e_tmux -f "$E2E_ROOT/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y "$E2E_PANE_ROWS" -c "$E2E_DIR" "$cmd" ||
    e2e_fail "tmux new-session failed"
  local i
  for ((i = 0; i < 200; i++)); do
    [[ -s "$E2E_STATE/pid" ]] && return 0
    sleep 0.02
  done
  e2e_fail "program did not start: $*"
}

# e2e_start [ARGS...]: the real program.
e2e_start() { e2e_start_program "$ALBUMIST_BIN" "$@"; }

# The program's process id (valid while it runs).
e2e_pid() { cat "$E2E_STATE/pid"; }

# e2e_keys KEY...: tmux key names (Enter Escape BSpace Tab BTab Up Down Left Right Home End PPage
# NPage IC DC F1..F10 C-Left C-Home M-a C-c ...), each sent as the terminal sends it.
e2e_keys() { _e2e_tmux send-keys -t "$E2E_SESSION" "$@" || e2e_fail "send-keys $*"; }

# e2e_text TEXT: the characters of TEXT in one burst, as if typed very fast.
e2e_text() { _e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1" || e2e_fail "send-keys -l"; }

# e2e_paste TEXT: TEXT as a bracketed paste (when the program has turned bracketed paste on).
e2e_paste() {
  _e2e_tmux set-buffer -b e2e -- "$1" || e2e_fail "set-buffer"
  _e2e_tmux paste-buffer -p -d -b e2e -t "$E2E_SESSION" || e2e_fail "paste-buffer"
}

# e2e_resize COLUMNS ROWS
e2e_resize() {
  _e2e_tmux set-option -g window-size manual >/dev/null
  _e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2" >/dev/null
}

# The screen as text, one line per row (trailing blanks cut); e2e_screen_attrs adds the SGR
# escape sequences of the colours and attributes.
e2e_screen() { _e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_screen_attrs() { _e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }

# e2e_row N: screen row N (1-25) as text.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_cursor: "row col" of the cursor, from 1.
e2e_cursor() {
  local xy
  xy="$(_e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_y} #{cursor_x}')"
  echo "$((${xy% *} + 1)) $((${xy#* } + 1))"
}

# e2e_try_wait_for TEXT [SECONDS]: returns 0 once TEXT is on screen, 1 after the time (default 10).
e2e_try_wait_for() {
  local text=$1 limit=${2:-10} deadline
  deadline=$(($(date +%s%N) + limit * 1000000000))
  while (($(date +%s%N) < deadline)); do
    e2e_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  return 1
}

# e2e_wait_for TEXT [SECONDS]: as above, but fails the test on time-out.
e2e_wait_for() {
  e2e_try_wait_for "$@" || e2e_fail "timed out waiting for: $1"
}

# e2e_wait_gone TEXT [SECONDS]: waits until TEXT has left the screen.
e2e_wait_gone() {
  local text=$1 limit=${2:-10} deadline
  deadline=$(($(date +%s%N) + limit * 1000000000))
  while (($(date +%s%N) < deadline)); do
    e2e_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  e2e_fail "still on screen: $text"
}

# e2e_wait_row N TEXT: waits until screen row N holds TEXT (the terminal may still be drawing).
e2e_wait_row() {
  local deadline=$(($(date +%s) + 10))
  until e2e_row "$1" | grep -qF -- "$2"; do
    (($(date +%s) > deadline)) && e2e_fail "row $1 lacks: $2 (row is: $(e2e_row "$1"))"
    sleep 0.05
  done
}

# e2e_settled_screen: the screen once it has stopped changing.
e2e_settled_screen() {
  local a b i
  b=$(e2e_screen)
  for ((i = 0; i < 50; i++)); do
    sleep 0.2
    a=$b
    b=$(e2e_screen)
    [[ $a == "$b" ]] && break
  done
  printf '%s\n' "$b"
}

# e2e_wait_screen TEXT MESSAGE: waits until the whole screen is TEXT; fails with MESSAGE.
e2e_wait_screen() {
  local deadline=$(($(date +%s) + 10))
  until [[ $(e2e_screen) == "$1" ]]; do
    (($(date +%s) > deadline)) && e2e_fail "$2"
    sleep 0.05
  done
}

# e2e_file_item LETTER PROMPT: opens the File menu, picks the item by its hot letter and waits
# for PROMPT, the item's first question.
e2e_file_item() {
  e2e_keys M-f
  e2e_wait_for "Exit to DOS"
  e2e_keys "$1" Enter
  e2e_wait_for "$2"
}

# e2e_save_as [NAME] and e2e_load [NAME]: File / Save File or Load File, NAME typed at the name
# prompt (without one the name offered stays), then Enter.
e2e_save_as() {
  e2e_file_item s "Save which file?"
  _e2e_answer_name "${1:-}"
}
e2e_load() {
  e2e_file_item l "Load which file?"
  _e2e_answer_name "${1:-}"
}
_e2e_answer_name() {
  if [[ -n $1 ]]; then e2e_text "$1"; fi
  e2e_keys Enter
}

# e2e_open_picker: File / Load File, F2, the path and the pattern as offered: waits until the
# picker's list is up.
e2e_open_picker() {
  e2e_file_item l "Load which file?"
  e2e_keys F2
  e2e_wait_for "Path:"
  e2e_keys Enter
  e2e_wait_for "Files:"
  e2e_keys Enter
  e2e_wait_for "File(s)"
}

# e2e_clear_worksheet: File / New / Clear, answered Y.
e2e_clear_worksheet() {
  e2e_file_item n "Clear worksheet?"
  e2e_keys y
}

# e2e_cell TEXT KEYS...: types TEXT into the current cell in one burst, then the keys.
e2e_cell() {
  e2e_text "$1"
  shift
  e2e_keys "$@"
}


e2e_expect_contains() {
  e2e_screen | grep -qF -- "$1" || e2e_fail "screen lacks: $1"
}

e2e_expect_not_contains() {
  ! e2e_screen | grep -qF -- "$1" || e2e_fail "screen shows: $1"
}

# e2e_expect_row N TEXT: row N contains TEXT.
e2e_expect_row() {
  e2e_row "$1" | grep -qF -- "$2" || e2e_fail "row $1 lacks: $2 (row is: $(e2e_row "$1"))"
}

# e2e_expect_file_contains FILE TEXT: FILE (in the data folder) holds the bytes of TEXT.
e2e_expect_file_contains() {
  [[ -f "$1" ]] || e2e_fail "no file $1"
  grep -qaF -- "$2" "$1" || e2e_fail "$1 lacks: $2"
}

# e2e_wait_saved FILE [BYTES]: waits, at most 10 s, until FILE (in the data folder) has been
# written whole: it is there, its writer's hidden temporary beside it is gone, and it holds BYTES
# bytes when given. Fails the test, naming what is there, on time-out.
e2e_wait_saved() {
  local file=$1 bytes=${2:-} deadline temporaries
  deadline=$(($(date +%s%N) + 10 * 1000000000))
  while (($(date +%s%N) < deadline)); do
    temporaries=$(find "$(dirname "$file")" -maxdepth 1 -name ".$(basename "$file").albumist-*" | wc -l)
    if [[ -f $file && $temporaries == 0 ]] && [[ -z $bytes || $(stat -c %s "$file") == "$bytes" ]]; then
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "$file was not written whole${bytes:+ ($bytes bytes)}: $(ls -la "$(dirname "$file")")"
}

# e2e_wait_exit [SECONDS]: waits until the program has ended and prints its exit status.
e2e_wait_exit() {
  local limit=${1:-10} deadline
  deadline=$(($(date +%s%N) + limit * 1000000000))
  while (($(date +%s%N) < deadline)); do
    if [[ -f "$E2E_STATE/exit" ]]; then
      cat "$E2E_STATE/exit"
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "program still running after ${limit}s"
}

# e2e_running: 0 while the program has not ended.
e2e_running() { [[ ! -f "$E2E_STATE/exit" ]]; }

# e2e_expect_tty_restored: after the program has ended, the pane's terminal settings are those it
# had before the program started (and in particular line editing and echo are on).
e2e_expect_tty_restored() {
  [[ -f "$E2E_STATE/stty-after" ]] || e2e_fail "program has not ended"
  if ! cmp -s "$E2E_STATE/stty-before" "$E2E_STATE/stty-after"; then
    diff "$E2E_STATE/stty-before.txt" "$E2E_STATE/stty-after.txt" >&2
    e2e_fail "terminal settings differ after the program"
  fi
  local flag
  for flag in icanon echo isig icrnl opost; do
    grep -qE "(^| )$flag( |$)" "$E2E_STATE/stty-after.txt" || e2e_fail "terminal left with -$flag"
  done
  # The terminal's own modes: no mouse reporting, the cursor shown, the
  # ordinary screen (not the alternate one).
  for flag in mouse_any_flag mouse_button_flag mouse_standard_flag mouse_sgr_flag alternate_on; do
    [[ "$(e2e_pane_flag "$flag")" == 0 ]] || e2e_fail "terminal left with $flag on"
  done
  [[ "$(e2e_pane_flag cursor_flag)" == 1 ]] || e2e_fail "terminal left with the cursor hidden"
}

# e2e_pane_flag NAME: a tmux format variable of the pane (mouse_sgr_flag, alternate_on, ...).
e2e_pane_flag() { _e2e_tmux display-message -p -t "$E2E_SESSION" "#{$1}"; }

# e2e_expect_paste_mode_off: after the program has ended, a paste reaches the (echoing) terminal
# without bracketed-paste markers. Types into the pane: call it last.
e2e_expect_paste_mode_off() {
  [[ -f "$E2E_STATE/exit" ]] || e2e_fail "program has not ended"
  e2e_paste "pastecheck"
  e2e_wait_for "pastecheck" 5
  e2e_expect_not_contains "[200~"
}

# The socket file of this test's tmux server.
_e2e_socket_path() { printf '%s/tmux-%s/%s' "${TMUX_TMPDIR:-/tmp}" "$(id -u)" "$E2E_SOCKET"; }

# Kills the tmux server and waits, at most 10 s, until the server and the program in its pane
# have gone, then removes the socket file the server leaves behind: a new server on the same
# socket name must not find the old one still on its way out. Returns 1 when something is still
# running after the wait.
_e2e_stop_server() {
  local server program deadline
  server=$(_e2e_tmux display-message -p '#{pid}' 2>/dev/null) || server=
  program=$(cat "$E2E_STATE/pid" 2>/dev/null) || program=
  _e2e_tmux kill-server 2>/dev/null || true
  deadline=$(($(date +%s%N) + 10 * 1000000000))
  while (($(date +%s%N) < deadline)); do
    if { [[ -z $server ]] || ! kill -0 "$server" 2>/dev/null; } &&
      { [[ -z $program ]] || ! kill -0 "$program" 2>/dev/null; }; then
      # Nobody listens on it any more.
      rm -f -- "$(_e2e_socket_path)"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# e2e_stop: ends the tmux server (and with it the program), and returns once both are gone.
e2e_stop() {
  _e2e_stop_server || e2e_fail "tmux server or program still running after kill-server"
}
