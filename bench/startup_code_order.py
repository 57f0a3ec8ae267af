#!/usr/bin/env python3
"""The functions the program runs before its first frame, as a linker script that places them
together at the front of the code (tools/startup_order.ld).

The kernel maps a program's code in 64 KB windows around each first touch, so the code resident
after start-up, and the page faults spent on it, follow how widely the start-up code is spread
over the file rather than how much of it runs. With every function in a section of its own
(-ffunction-sections), the script's list puts the start-up code in a few neighbouring windows.

Each build folder given is measured on an 80 x 25 pseudo-terminal under callgrind: a first start
writes the configuration file, then one start without a worksheet and one on a worksheet of 3000
varied lines (as bench/pty_keys.py makes them) run until their first frame is out and the program
waits for a key (callgrind writes its counts at each poll, and the program is killed there). The
functions that ran in any of them, in the order of their first appearance, make the list; giving
both a RelWithDebInfo and a Release build covers what each of them inlines differently.

usage: bench/startup_code_order.py BUILD_DIR [BUILD_DIR ...] > tools/startup_order.ld
       bench/startup_code_order.py --check PROGRAM tools/startup_order.ld
The check fails when fewer than 70% of the listed functions are still in PROGRAM (names changed
since the list was made): run the first form again.
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

from csv_worksheet import import_worksheet
from pty_keys import varied_line
from pty_session import Marker, PtySession, Stalled

LINES = 3000
KEPT_SHARE = 0.7
# Code outside any per-function section that start-up runs: the C start files and atexit.
FIXED_PATTERNS = ["*Scrt1.o(.text .text.*)", "*crt1.o(.text .text.*)", "*crti.o(.text)",
                  "*libc_nonshared.a:*(.text .text.*)"]
# Constructors and destructors: the complete-object symbol is mostly an alias of the base-object
# one, whose name the section then carries.
ALIASES = [("C1E", "C2E"), ("D1E", "D2E")]


def functions_run(program, folder, args, out):
    """Names of the program's own functions that ran until it first waited for a key, in order."""
    argv = ["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
            "--compress-pos=no", "--dump-before=poll", f"--callgrind-out-file={out}", program] + args
    argv[0] = shutil.which(argv[0]) or argv[0]
    session = PtySession(argv)
    try:
        session.pump(until=Marker(b"Ready"), timeout=120)
        session.pump(quiet=2.0, timeout=120)
    except Stalled:
        sys.exit(f"{program} showed no first frame under callgrind")
    finally:
        os.kill(session.pid, signal.SIGKILL)  # the counts up to the key wait are written already
        session.hang_up()
    names = []
    for part in sorted(glob.glob(out + ".*"), key=lambda p: int(p.rsplit(".", 1)[1])):
        own = False
        for line in open(part, errors="replace"):
            if line.startswith("ob="):
                own = os.path.realpath(line[3:].strip()) == os.path.realpath(program)
            elif own and line.startswith("fn="):
                names.append(line[3:].strip())
    return names


def sections_of(name):
    if name.endswith(".cold"):
        return [f".text.unlikely.{name[:-5]}"]
    sections = [f".text.{name}", f".text.startup.{name}"]
    for complete, base in ALIASES:
        if complete in name:
            sections.append(f".text.{name.replace(complete, base, 1)}")
    return sections


def linker_script(names):
    lines = ["/* The functions the program runs before its first frame, placed together at the",
             "   front of its code so that start-up touches few 64 KB windows of it. Made by",
             "   bench/startup_code_order.py BUILD_DIR...; a name no longer in the program is",
             "   passed over, so a stale list costs only the grouping. */",
             "SECTIONS", "{", "  .text.startup_first :", "  {"]
    lines += [f"    {p}" for p in FIXED_PATTERNS]
    lines += [f"    *({' '.join(sections_of(n))})" for n in names]
    lines += ["  }", "}", "INSERT BEFORE .text;", ""]
    return "\n".join(lines)


def listed_names(script):
    names = []
    for line in open(script):
        m = re.match(r"\s*\*\(\.text\.(\S+) \.text\.startup\.", line)
        if m:
            names.append(m.group(1))
    return names


def check(program, script):
    symbols = set(subprocess.run(["nm", "--defined-only", program], capture_output=True,
                                 text=True, check=True).stdout.split())
    names = listed_names(script)
    kept = [n for n in names if n in symbols]
    share = len(kept) / len(names) if names else 0
    print(f"{len(kept)} of the {len(names)} listed functions are in {program} ({share:.0%})")
    if share < KEPT_SHARE:
        print(f"the list is stale: run bench/startup_code_order.py BUILD_DIR > {script}")
        return 1
    return 0


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--check":
        return check(sys.argv[2], sys.argv[3])
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        print(__doc__, file=sys.stderr)
        return 2
    names = []
    for build in sys.argv[1:]:
        build = os.path.abspath(build)
        program = os.path.join(build, "albumist")
        folder = tempfile.mkdtemp(prefix="albumist-order-")
        here = os.getcwd()
        try:
            shutil.copy(os.path.join(build, "ALBUMIST.ALB"), folder)
            import_worksheet(build, folder, "BIG", (varied_line(n) for n in range(1, LINES + 1)))
            os.chdir(folder)
            functions_run(program, folder, [], os.path.join(folder, "first"))  # writes the settings
            for args, out in (([], "plain"), (["BIG"], "loaded")):
                names += functions_run(program, folder, args, os.path.join(folder, out))
        finally:
            os.chdir(here)
            shutil.rmtree(folder)
    unique, seen = [], set()
    for name in names:
        if name not in seen and re.fullmatch(r"[A-Za-z0-9_.$]+", name):
            seen.add(name)
            unique.append(name)
    sys.stdout.write(linker_script(unique))
    return 0


if __name__ == "__main__":
    sys.exit(main())
