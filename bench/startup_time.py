#!/usr/bin/env python3
"""Program start to first frame on a fresh 80 x 25 pseudo-terminal, beside a trivial ncurses
program measured the same way in the same run (their runs alternate).

Each run starts the command in a folder holding the screen library and times two points: the
arrival of the marker text (the status cell's "Ready"; the trivial program draws just that word),
and the last bytes of the first frame (the last output before 50 ms of silence, the program then
waiting for a key). Then the terminal is hung up. CPU is the child's time on a processor by the
first frame's end (nanoseconds, /proc/PID/schedstat, read while it waits for a key), and over its
whole life (user + system from wait4, hang-up and ending included); peak memory is its largest
resident set by the first frame's end. With --worksheet FILE the program (not the trivial one)
is started on a copy of that worksheet; --lines N writes one of N varied lines first (as
bench/pty_keys.py makes them, through albumist-csv) and starts on that.

usage: bench/startup_time.py [BUILD_DIR] [RUNS] [--worksheet FILE.Stm | --lines N]
       bench/startup_time.py [RUNS] --command 'PROGRAM ARGS' [--command ...] [--marker TEXT]
"""
import argparse
import os
import shlex
import shutil
import statistics
import sys
import tempfile

from csv_worksheet import import_worksheet
from pty_keys import varied_line
from pty_session import Marker, PtySession, Stalled, cpu_ns


def peak_memory(pid):
    """The largest resident set of a live process so far, in KB (wait4's figure would count the
    spawning interpreter's memory, shared until the exec)."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(argv, marker):
    """Seconds to the marker and to the end of the first frame, CPU seconds by then and over the
    whole life, peak KB; None if stalled."""
    session = PtySession(argv)
    try:
        seen = session.pump(until=Marker(marker), timeout=10)
        frame = session.pump(quiet=0.05, timeout=10)
        peak = peak_memory(session.pid)
        cpu_frame = cpu_ns(session.pid)
    except Stalled:
        return None
    finally:
        session.hang_up()
    cpu = session.rusage.ru_utime + session.rusage.ru_stime
    return seen - session.started, frame - session.started, cpu, peak, cpu_frame


def ms(values):
    return (f"median {statistics.median(values) * 1000:.2f} ms "
            f"(min {min(values) * 1000:.2f}, max {max(values) * 1000:.2f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("where", nargs="*", help="[BUILD_DIR] [RUNS]; default build 20")
    parser.add_argument("--command", action="append", help="a command to measure instead")
    parser.add_argument("--marker", default="Ready", help="text of the first frame (Ready)")
    parser.add_argument("--worksheet", help="a worksheet for the program to load at start")
    parser.add_argument("--lines", type=int, help="write a worksheet of this many varied lines")
    args = parser.parse_args()
    build, runs = "build", 20
    for word in args.where:
        if word.isdigit():
            runs = int(word)
        else:
            build = word
    build = os.path.abspath(build)
    if args.command:
        subjects = [shlex.split(c) for c in args.command]
    else:
        subjects = [[os.path.join(build, "albumist")]]
        if args.worksheet:
            subjects[0].append(os.path.splitext(os.path.basename(args.worksheet))[0])
        elif args.lines:
            subjects[0].append("BIG")
        trivial = os.path.join(build, "bench", "trivial_ncurses")
        if os.path.exists(trivial):
            subjects.append([trivial])
    for argv in subjects:
        argv[0] = os.path.abspath(shutil.which(argv[0]) or argv[0])  # the runs start elsewhere
    folder = tempfile.mkdtemp(prefix="albumist-start-")
    here = os.getcwd()
    results = [[] for _ in subjects]
    try:
        library = os.path.join(build, "ALBUMIST.ALB")
        if os.path.exists(library):
            shutil.copy(library, folder)
        if args.worksheet:
            shutil.copy(args.worksheet, folder)
        elif args.lines:
            import_worksheet(build, folder, "BIG",
                             (varied_line(line) for line in range(1, args.lines + 1)))
        os.chdir(folder)
        for _ in range(runs):
            for argv, times in zip(subjects, results):
                t = one_run(argv, args.marker.encode())
                if t is not None:
                    times.append(t)
    finally:
        os.chdir(here)
        shutil.rmtree(folder)
    status = 0
    # Programs of the same name (two builds side by side) are told apart by their whole command.
    names = [os.path.basename(argv[0]) for argv in subjects]
    for argv, times in zip(subjects, results):
        name = os.path.basename(argv[0])
        if names.count(name) > 1:
            name = " ".join(argv)
        if not times:
            print(f"{name}: no frame seen")
            status = 1
            continue
        print(f"{name}: start to \"{args.marker}\" {ms([t[0] for t in times])}; to the end of "
              f"the first frame {ms([t[1] for t in times])}; CPU to the first frame "
              f"{ms([t[4] for t in times])}, whole life {ms([t[2] for t in times])}; "
              f"peak memory median {statistics.median(t[3] for t in times):.0f} KB "
              f"(min {min(t[3] for t in times)}, max {max(t[3] for t in times)}); "
              f"{len(times)} runs")
    return status


if __name__ == "__main__":
    sys.exit(main())
