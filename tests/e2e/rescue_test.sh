#!/usr/bin/env bash
# A lost session keeps unsaved work: after SIGHUP or SIGTERM the edited worksheet is in
# Rescued/Rescued.Stm, the next start offers it, Y brings the edited line back under the
# worksheet's name, and saving it removes the rescue file. The terminal is given back as before.
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8 LANG=C.UTF-8
e2e_setup

# ALBUM.Stm with one line.
e2e_start
e2e_wait_for "Ready"
e2e_cell "101" Enter Right
e2e_cell "Penny Black" Enter
e2e_save_as "album"
e2e_wait_for "Ready"
e2e_keys Escape
e2e_wait_for "Exit to DOS?"
e2e_keys y
e2e_wait_exit >/dev/null
e2e_stop

for signal in HUP TERM; do
  edit="Edited by $signal"
  e2e_start
  e2e_wait_for "Ready"
  e2e_load "album"
  e2e_wait_gone "Load which file?"
  e2e_wait_for "Ready"
  e2e_keys Right
  e2e_cell "$edit" Enter
  e2e_wait_for "$edit"
  e2e_wait_for "Ready"
  kill -s "$signal" "$(e2e_pid)"
  status=$(e2e_wait_exit)
  [[ $status -ge 128 ]] || e2e_fail "SIG$signal: exit status $status, the signal did not end it"
  e2e_expect_tty_restored
  [[ -f Rescued/Rescued.Stm ]] || e2e_fail "SIG$signal: no rescue file ($(ls -R))"
  e2e_expect_file_contains Rescued/Rescued.Stm "$edit"
  if grep -q "$edit" ALBUM.Stm; then e2e_fail "SIG$signal: the edit went into ALBUM.Stm"; fi
  e2e_stop

  # The next start offers it over the worksheet screen; Y loads it under its name.
  e2e_start
  e2e_wait_for "Unsaved work was rescued: ALBUM.Stm"
  e2e_expect_contains "Load it?  Press [Y]es or [N]o ──►"
  e2e_expect_contains "Catalog"
  e2e_keys y
  e2e_wait_for "$edit"
  e2e_wait_for "Ready"

  # Saving it (the prompt offers its name) removes the rescue file.
  e2e_save_as
  e2e_wait_for "ALBUM.Stm exists.  Replace it?"
  e2e_keys y
  e2e_wait_for "Ready"
  e2e_expect_file_contains ALBUM.Stm "$edit"
  [[ ! -e Rescued/Rescued.Stm ]] || e2e_fail "SIG$signal: the rescue file is still there after the save"
  e2e_keys Escape
  e2e_wait_for "Exit to DOS?  Are you sure?"
  e2e_keys y
  e2e_wait_exit >/dev/null
  e2e_stop
  e2e_log "SIG$signal: rescued, offered, loaded and saved"
done

# Without unsaved changes a signal leaves nothing behind, and the next start asks nothing.
e2e_start
e2e_wait_for "Ready"
kill -s HUP "$(e2e_pid)"
e2e_wait_exit >/dev/null
[[ ! -e Rescued/Rescued.Stm ]] || e2e_fail "a rescue file without unsaved changes"
e2e_stop
e2e_pass
