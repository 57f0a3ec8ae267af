#!/bin/sh
# Runs the file writer's tests once more as a user who is not root (nobody, in a second group
# besides its own), so that a run as root also checks what such a user's saves keep: the group of
# a file given to another of the user's groups. Skipped (77) where that cannot be done: when not
# run as root (the suite itself then runs as such a user), without setpriv, or when that user
# cannot reach the test program.
#   as_a_user_who_is_not_root.sh TEST-PROGRAM
program=$1
[ "$(id -u)" = 0 ] || { echo "not root: the suite itself runs as a user who is not root"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
as_nobody() { setpriv --reuid=65534 --regid=65534 --groups=65534,100 --inh-caps=-all "$@"; }
as_nobody test -x "$program" || { echo "user nobody cannot run $program"; exit 77; }
cd "${TMPDIR:-/tmp}" || exit 1
exec setpriv --reuid=65534 --regid=65534 --groups=65534,100 --inh-caps=-all \
  "$program" --gtest_filter='FileReplacement.*:FilesSafeSave.*'
