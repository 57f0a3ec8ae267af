#!/usr/bin/env python3
"""The whole Sort / Catalog Number job of the real program on an 80 x 25 pseudo-terminal, beside
std::sort of the same keys with the records moved into that order.

Each run starts BUILD_DIR/albumist afresh on a worksheet of 3000 (or 30) lines whose catalogue
numbers come in a shape (random, sorted, reversed, organ pipe: rising to the middle then falling,
all equal), written by albumist-csv, opens the Sort menu with Alt-S and waits until it is shown.
Then it reads the program's CPU time (/proc/PID/schedstat, nanoseconds), presses Enter (the first
item, Catalog Number) and reads the CPU time again once "Wait" has come and gone and "Ready" is
back: the job from the menu choice to "Ready", the kernel's part (page faults, the terminal
writes) included; and the minor page faults (first touches of memory) in that time. The same for
30 lines is subtracted, so that the menu closing, "Wait" and the window redraw cancel out. Two
references run in the same invocation, right after each shape, both std::sort of the same keys
with the lines moved into that order: BUILD_DIR/bench/sort_reference started the same way on the
same file (a fresh process that has read the lines, waits for a byte with every buffer made, then
times its work alone; its 30-line figure is subtracted too), and
BUILD_DIR/bench/bench_sort_job_bench's BM_StdSortJob at 3000 lines, repeated with warm caches.

usage: bench/pty_sort_job.py [BUILD_DIR] [--runs R] [--shape NAME ...]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from csv_worksheet import import_worksheet
from pty_session import Marker, PtySession, Stalled, cpu_ns

SHAPES = ["random", "sorted", "reversed", "organ-pipe", "all-equal"]
ALT_S, ENTER = b"\x1bs", b"\r"


def shaped_numbers(shape, lines):
    # The same shapes as bench/sort_job_bench.cpp (there the random keys come from another
    # generator; only their spread matters).
    import random
    rng = random.Random(7)
    keys = {
        "random": lambda k: rng.randrange(10_000_000),
        "sorted": lambda k: k,
        "reversed": lambda k: lines - k,
        "organ-pipe": lambda k: min(k, lines - 1 - k),
        "all-equal": lambda k: 5,
    }[shape]
    return [f"{keys(k):08d}" for k in range(lines)]


def make_worksheet(build, folder, shape, lines):
    rows = ([number, f"Harbour view {line}", "Norway", line % 12 + 1, line % 100, 0.5 + line % 7,
             line % 12 + 1, 87, "Definitive", "Mint", line % 5 + 1, 1.25 * (line % 40),
             0.75 * (line % 90), "", f"Album page {line // 20}"]
            for line, number in enumerate(shaped_numbers(shape, lines), 1))
    import_worksheet(build, folder, "JOB", rows)


def minor_faults(pid):
    """Page faults a live process has taken that needed no reading (first touches of memory)."""
    with open(f"/proc/{pid}/stat") as f:
        return int(f.read().rsplit(")", 1)[1].split()[7])


def one_job(program, folder):
    """The program's CPU seconds from the menu choice until "Ready" is back, and its minor page
    faults in that time."""
    session = PtySession([program, "JOB"], env={"ALBUMIST_HOME": folder})
    try:
        session.pump(until=Marker(b"Ready"), timeout=10)
        session.pump(quiet=0.05, timeout=10)
        session.pump(until=Marker(b"Current Value"), send=ALT_S, timeout=10)
        session.pump(quiet=0.05, timeout=10)
        before = cpu_ns(session.pid)
        faults = minor_faults(session.pid)
        waited = Marker(b"Wait")
        ready = Marker(b"Ready")
        seen_wait = False

        def done(chunk):
            nonlocal seen_wait
            # "Ready" may come in the same chunk as "Wait", or in a later one.
            if not seen_wait:
                seen_wait = waited(chunk)
                if not seen_wait:
                    return False
                return b"Ready" in chunk[chunk.rfind(b"Wait"):]
            return ready(chunk)

        session.pump(until=done, send=ENTER, timeout=10)
        session.pump(quiet=0.05, timeout=10)  # the frame's last bytes
        return cpu_ns(session.pid) - before, minor_faults(session.pid) - faults
    finally:
        session.hang_up()
        # The sorted worksheet was not saved: the hang-up rescued it, and the next start would
        # offer it back.
        shutil.rmtree(os.path.join(folder, "Rescued"), ignore_errors=True)


def fresh_reference(build):
    """CPU seconds of the reference's sort of JOB.Stm in a fresh process on a terminal."""
    session = PtySession([os.path.join(build, "bench", "sort_reference"), "JOB.Stm"])
    try:
        session.pump(until=Marker(b"Ready"), timeout=10)
        session.pump(quiet=0.05, timeout=10)
        session.pump(quiet=0.05, timeout=10)  # as long as the program's menu takes to settle
        text = b""

        def done(chunk):
            nonlocal text
            text += chunk
            return b"\r\n" in text[text.find(b"Done"):] if b"Done" in text else False

        session.pump(until=done, send=b"x", timeout=10)
        return int(text[text.find(b"Done"):].split()[1]) / 1e9
    finally:
        session.hang_up()


def reference(build, shape, repetitions):
    """Median seconds of std::sort of the same keys plus the record moves, 3000 lines."""
    index = SHAPES.index(shape)
    out = subprocess.run(
        [os.path.join(build, "bench", "bench_sort_job_bench"),
         f"--benchmark_filter=BM_StdSortJob/{index}/3000$",
         f"--benchmark_repetitions={repetitions}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = [b["cpu_time"] for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    return statistics.median(runs) / 1e6  # microseconds to seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=7, help="runs a case (default 7)")
    parser.add_argument("--shape", action="append", choices=SHAPES, help="default: all")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "albumist")
    folder = tempfile.mkdtemp(prefix="albumist-sortjob-")
    here = os.getcwd()
    try:
        shutil.copy(os.path.join(build, "ALBUMIST.ALB"), folder)
        os.chdir(folder)
        print(f"medians of {args.runs} runs (min-max), program CPU in microseconds")
        print("| input | job, 3000 lines | job, 30 lines | difference | reference, fresh process "
              "(3000 less 30) | ratio | reference, warm | ratio | minor faults, 3000 / 30 lines |")
        print("|---|---|---|---|---|---|---|---|---|")
        for shape in args.shape or SHAPES:
            jobs, fresh, faults = {}, {}, {}
            for lines in (3000, 30):
                make_worksheet(build, folder, shape, lines)
                jobs[lines], fresh[lines], faults[lines] = [], [], []
                for _ in range(args.runs):  # in turns, so that both see the same machine
                    cpu, faulted = one_job(program, folder)
                    jobs[lines].append(cpu)
                    faults[lines].append(faulted)
                    fresh[lines].append(fresh_reference(build))
                jobs[lines].sort()
                fresh[lines].sort()
            big, small = statistics.median(jobs[3000]), statistics.median(jobs[30])
            job = big - small
            cold = statistics.median(fresh[3000]) - statistics.median(fresh[30])
            warm = reference(build, shape, args.runs)
            print(f"| {shape} | {big * 1e6:.0f} ({jobs[3000][0] * 1e6:.0f}-{jobs[3000][-1] * 1e6:.0f})"
                  f" | {small * 1e6:.0f} ({jobs[30][0] * 1e6:.0f}-{jobs[30][-1] * 1e6:.0f})"
                  f" | {job * 1e6:.0f} | {cold * 1e6:.0f} ({fresh[3000][0] * 1e6:.0f}-"
                  f"{fresh[3000][-1] * 1e6:.0f}) | {job / cold:.2f}x | {warm * 1e6:.0f} | "
                  f"{job / warm:.2f}x | {statistics.median(faults[3000]):.0f} / "
                  f"{statistics.median(faults[30]):.0f} |")
    except Stalled:
        print("the program stalled: its answer did not arrive in time")
        return 1
    finally:
        os.chdir(here)
        shutil.rmtree(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
