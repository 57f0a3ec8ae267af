#!/usr/bin/env bash
# Printing to ports that do not take the report, in the real program with real spool commands and
# FIFOs: Esc gives the report up and nothing of the command is left running; a stall past
# ALBUMIST_PRINT_TIMEOUT is error 24, where C waits again and Q goes back to the worksheet as it
# was; a FIFO nobody reads fails at once; a command that fails is error 25, and C runs it again
# with the whole report; a command does not outlive the program killed mid-report. Every wait
# here is bounded.
source "$(dirname "$0")/lib.sh"
e2e_setup

CSV_TOOL="$ALBUMIST_BUILD_DIR/csv/albumist-csv"
[[ -x "$CSV_TOOL" ]] || e2e_fail "not built: $CSV_TOOL"
export XDG_STATE_HOME="$E2E_ROOT/xdg-state"

# BIG.Stm: 1200 lines, far more report than a pipe or a FIFO holds, with fields never filled in.
{
  echo "Catalog No,Description,Country,Market Value"
  for ((i = 1; i <= 1200; i++)); do echo "$i,Stamp $i,,1.5"; done
} >big.csv
"$CSV_TOOL" import big.csv -o BIG.Stm >/dev/null || e2e_fail "import failed"

# start_with SETTING: the program with ALBUMIST_LPT1=SETTING, BIG.Stm loaded.
start_with() {
  e2e_stop
  export ALBUMIST_LPT1="$1"
  e2e_start
  e2e_wait_for "Ready"
  e2e_load "BIG"
  e2e_wait_for "Stamp 1 "
  e2e_wait_for "Ready"
  worksheet=$(e2e_settled_screen)
}

# print_all: File / Print, All, LPT1, ready, no totals.
print_all() {
  e2e_file_item p "Print All, a Range or Missing?"
  e2e_keys a
  e2e_wait_for "Print to a file, or LPT 1, 2 or 3?"
  e2e_keys 1
  e2e_wait_for "Is your printer ready?"
  e2e_keys Enter
  e2e_wait_for "Print value of whole worksheet?"
  e2e_keys n
  e2e_wait_gone "Print value of whole worksheet?"
}

# The process group of the program's spool command (its only child), waited for up to 5 s.
spool_group() {
  local i child
  for ((i = 0; i < 100; i++)); do
    child=$(pgrep -P "$(e2e_pid)" | head -n 1)
    [[ -n $child ]] && { ps -o pgid= -p "$child" | tr -d ' '; return 0; }
    sleep 0.05
  done
  e2e_fail "no spool command is running"
}

# expect_group_gone PGID: no process of the group is left (waited for up to 5 s), none a zombie
# child of the program.
expect_group_gone() {
  local i
  for ((i = 0; i < 100; i++)); do
    if ! pgrep -g "$1" >/dev/null && [[ -z $(pgrep -P "$(e2e_pid)") ]]; then return 0; fi
    sleep 0.05
  done
  e2e_fail "processes of the spool command are left: $(pgrep -a -g "$1")"
}

expect_back_as_before() {
  e2e_wait_row 3 "Ready"
  e2e_wait_screen "$worksheet" "the worksheet screen did not come back as it was"
}

timeout_line="Error: 24 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit"

# 1. A command that never reads: Esc while the report is held up.
e2e_log "step 1"
start_with '|sleep 100000'
print_all
e2e_wait_row 3 "Wait"
group=$(spool_group)
started=$(date +%s%N)
e2e_keys Escape
e2e_wait_row 3 "Ready"
e2e_log "Esc to Ready: $((($(date +%s%N) - started) / 1000000)) ms"
expect_back_as_before
expect_group_gone "$group"

# 2. The same with a limit of 2 s: error 24; C waits on the same job, which times out again; Q.
e2e_log "step 2"
export ALBUMIST_PRINT_TIMEOUT=2
start_with '|sleep 100000'
print_all
group=$(spool_group)
e2e_wait_for "$timeout_line" 20
e2e_keys c
# Waiting again: a Q now is only a key typed meanwhile; the job times out again and is then given
# up by the Q of the new error line.
e2e_keys q
sleep 0.5
e2e_expect_row 3 "Wait"
pgrep -g "$group" >/dev/null || e2e_fail "C did not wait on the same job"
sleep 3
e2e_expect_row 3 "Wait"
e2e_keys q
expect_back_as_before
expect_group_gone "$group"

# 3. A FIFO held open but never read: the same timeout and Q; then Esc on the next try.
e2e_log "step 3"
mkfifo held.fifo
exec 3<>held.fifo
start_with "$E2E_DIR/held.fifo"
print_all
e2e_wait_for "$timeout_line" 20
e2e_keys q
expect_back_as_before
print_all
e2e_wait_row 3 "Wait"
e2e_keys Escape
expect_back_as_before
exec 3>&-

# 4. A FIFO nobody reads: the error comes at once, without any limit running out.
e2e_log "step 4"
mkfifo nobody.fifo
start_with "$E2E_DIR/nobody.fifo"
print_all
e2e_wait_for "Error: 68 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit" 1
e2e_keys q
expect_back_as_before
unset ALBUMIST_PRINT_TIMEOUT

# 5. A command that fails: error 25; C runs it again with the whole report; Q ends the report.
e2e_log "step 5"
start_with "|cat >'$E2E_ROOT/job'; echo run >>'$E2E_ROOT/runs'; echo 'queue is gone' >&2; exit 3"
print_all
e2e_wait_for "Error: 25 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit"
e2e_keys c
for ((i = 0; i < 200; i++)); do
  [[ $(wc -l <"$E2E_ROOT/runs") == 2 ]] && break
  sleep 0.05
done
[[ $(wc -l <"$E2E_ROOT/runs") == 2 ]] || e2e_fail "C did not run the command again"
e2e_keys q
expect_back_as_before
[[ $(wc -l <"$E2E_ROOT/runs") == 2 ]] || e2e_fail "the command ran $(wc -l <"$E2E_ROOT/runs") times"
grep -qF "Stamp 1200" "$E2E_ROOT/job" || e2e_fail "the second run did not get the whole report"
[[ $(cat "$XDG_STATE_HOME/albumist/lpt1.log") == "queue is gone" ]] ||
  e2e_fail "the command's error output was not kept"

# 6. The program killed outright (SIGKILL, no clean-up of its own) in the middle of a report: its
# spool command does not live on, feeding a half report to the printer.
e2e_log "step 6"
start_with "|echo \$\$ >'$E2E_ROOT/spool.pid'; exec sleep 100000"
print_all
e2e_wait_row 3 "Wait"
for ((i = 0; i < 100; i++)); do
  [[ -s $E2E_ROOT/spool.pid ]] && break
  sleep 0.05
done
spool=$(cat "$E2E_ROOT/spool.pid") || e2e_fail "the spool command did not start"
kill -KILL "$(e2e_pid)"
[[ $(e2e_wait_exit) == 137 ]] || e2e_fail "the program did not end by SIGKILL"
# Gone within 2 s: no such process, or only a zombie waiting to be collected.
for ((i = 0; i < 40; i++)); do
  state=$(ps -o stat= -p "$spool" 2>/dev/null) || state=
  [[ -z $state || $state == Z* ]] && break
  sleep 0.05
done
[[ -z $state || $state == Z* ]] || e2e_fail "the spool command outlived the program: $(ps -o pid,stat,args -p "$spool")"

e2e_pass
