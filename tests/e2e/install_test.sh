#!/usr/bin/env bash
# An installed copy, as a new user meets it: `cmake --install` into a fresh prefix, started with
# HOME an empty folder in a folder of its own; its manual; a worksheet named on the command line;
# a wrong option; NO_COLOR.
source "$(dirname "$0")/lib.sh"
e2e_setup --no-library

prefix=$E2E_ROOT/prefix
cmake --install "$ALBUMIST_BUILD_DIR" --prefix "$prefix" >"$E2E_ROOT/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_ROOT/install.log")"
for f in bin/albumist bin/albumist-csv share/albumist/ALBUMIST.ALB share/albumist/SAMPLE.Stm \
  share/man/man1/albumist.1 share/man/man1/albumist-csv.1; do
  [[ -f $prefix/$f ]] || e2e_fail "not installed: $f"
done

# The manual renders, without complaints from the formatter.
manual=$(MANWIDTH=80 man -l "$prefix/share/man/man1/albumist.1" 2>"$E2E_ROOT/man.err") ||
  e2e_fail "man -l failed: $(cat "$E2E_ROOT/man.err")"
[[ ! -s $E2E_ROOT/man.err ]] || e2e_fail "man complains: $(cat "$E2E_ROOT/man.err")"
for part in "ALBUMIST(1)" "SYNOPSIS" "KEYS" "MENUS" "FILES" "ENVIRONMENT" "EXIT STATUS" \
  "DATA FOLDER" "NO_COLOR" "ALBUMIST_HOME" "ALBUMIST_LPT1" "ALBUMIST_REPORT_CHARSET" \
  "UNSAVED CHANGES" "Rescued/Rescued.Stm" "NAME.Stm.bak" "albumist-csv(1)"; do
  grep -qF -- "$part" <<<"$manual" || e2e_fail "the manual lacks: $part"
done

export HOME=$E2E_ROOT/home
mkdir -p "$HOME"
unset ALBUMIST_HOME NO_COLOR
program=$prefix/bin/albumist

first=$(dd if="$prefix/share/albumist/SAMPLE.Stm" bs=1 skip=256 count=8 status=none | tr -d ' ')
[[ -n $first ]] || e2e_fail "the sample has no first line"

# Started in an empty folder: the worksheet screen, the library found where it was installed.
e2e_start_program "$program"
e2e_wait_for "Ready"
e2e_expect_contains "Album~ist"
e2e_expect_not_contains "not on drive/directory"
e2e_keys F1
e2e_wait_gone "Ready"
e2e_settled_screen | grep -q "Error loading help" && e2e_fail "the help screens cannot be read"
e2e_keys Escape
e2e_wait_for "Ready"
colour_attrs=$(e2e_screen_attrs)
# The first tip of the help: File / Load File and SAMPLE, which is the installed sample here.
e2e_load SAMPLE
e2e_wait_row 6 "$first"
e2e_stop
[[ ! -e SAMPLE.Stm ]] || e2e_fail "loading the installed sample wrote a SAMPLE.Stm"
[[ -f Albumist.Stm ]] || e2e_fail "no configuration file written in the data folder"
[[ -z "$(ls -A "$HOME")" ]] || e2e_fail "the program wrote into HOME: $(ls -A "$HOME")"

# A worksheet named on the command line, without its extension and in other letters.
cp "$prefix/share/albumist/SAMPLE.Stm" STAMPS.Stm
e2e_start_program "$program" stamps
e2e_wait_for "Ready"
e2e_wait_row 6 "$first"
e2e_stop

# A wrong option: the reason and the usage, exit status 2, the terminal as it was.
e2e_start_program "$program" --foo STAMPS
[[ $(e2e_wait_exit) == 2 ]] || e2e_fail "exit status for --foo is not 2"
e2e_wait_for "albumist: unknown option '--foo'"
e2e_expect_contains "Usage: albumist [options] [FILE]"
e2e_expect_tty_restored
e2e_stop

# NO_COLOR gives the colours of /M.
e2e_start_program "$program" /M
e2e_wait_for "Ready"
mono_attrs=$(e2e_screen_attrs)
e2e_stop
e2e_start_program /usr/bin/env NO_COLOR=1 "$program"
e2e_wait_for "Ready"
[[ $(e2e_screen_attrs) == "$mono_attrs" ]] || e2e_fail "NO_COLOR=1 does not look like /M"
[[ $mono_attrs != "$colour_attrs" ]] || e2e_fail "/M looks like the colour scheme"
e2e_pass
