#!/usr/bin/env python3
"""Keys per second of the real program on an 80 x 25 pseudo-terminal (TERM=xterm-256color).

Each run starts BUILD_DIR/albumist on a 3000-line worksheet written with albumist-csv ("varied":
neighbouring lines differ in most cells, as in bench/screen_frames.h; "similar": they differ in a
few digits, as in the headless main-loop benchmark) and waits until the first frame has been
written. Then, in two ways:
  burst  N keys written at once, as typed ahead or pasted: the program may work off keys that
         are already waiting without a frame for each;
  paced  one key at a time, each written once the program's answer to the one before has begun
         to arrive, so every key gets its own frame (the driver's own latency is in the figure).
Alt-F follows the keys. The clock stops when the File menu's "Exit to DOS" arrives: the program
takes keys in order and writes the picture before it waits for the next, so by then it has
processed every key and shown the result. The terminal is drained all the time. The time and
bytes of Alt-F alone (a run with no keys before it) are subtracted. CPU is the program's own
during the keys, from /proc.

usage: bench/pty_keys.py [BUILD_DIR] [--keys N] [--runs R] [--case down|updown|pgdn ...]
                         [--lines varied|similar ...] [--mode burst|paced ...]
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

from csv_worksheet import import_worksheet
from pty_session import Marker, PtySession, Stalled, cpu_ns, cpu_ticks

LINES = 3000
HOME, UP, DOWN, PGUP, PGDN = b"\x1b[H", b"\x1b[A", b"\x1b[B", b"\x1b[5~", b"\x1b[6~"
ALT_F = b"\x1bf"
WINDOW_LINES = 19  # worksheet lines the window shows
MENU_OPEN = b"Exit to DOS"


def keys_down(n):
    # From the top to the last line, again and again: after the window's first 19 lines every
    # Down scrolls it by one line. Every key changes the picture (paced runs wait for that).
    return [HOME if i % LINES == LINES - 1 else DOWN for i in range(n)]


def keys_up_down(n):
    # The cursor moves between lines 1 and 2: the window stays where it is.
    return [DOWN if i % 2 == 0 else UP for i in range(n)]


def keys_pgdn_pgup(n):
    # The window moves a whole page with every key.
    return [PGDN if i % 2 == 0 else PGUP for i in range(n)]


CASES = {
    "down": ("Down (scrolls the window a line)", keys_down),
    "updown": ("Down/Up alternating (cursor only)", keys_up_down),
    "pgdn": ("PgDn/PgUp alternating (window moves a page)", keys_pgdn_pgup),
}


SUBJECTS = ["Mountain lake", "Harbour", "Queen", "Airmail", "Tulip", "Steam tug", "Arms", "Glacier"]
COUNTRIES = ["Canada", "USA", "GB", "Sweden", "Swiss", "France"]
TYPES = ["Single Stamp", "Sheet", "Plate Block", "Line Pair"]
CONDITIONS = ["Mint Fine", "Used Avg.", "NH Fine", "Hinged F"]


def varied_line(line):
    # As bench/screen_frames.h makes them: neighbours differ in most of their cells.
    k = line * 7919
    return [100 + k % 9000, f"{SUBJECTS[k % 8]} {k % 97}c", COUNTRIES[(k // 8) % 6], k % 12 + 1,
            20 + k % 80, 0.01 * (k % 500), (k // 3) % 12 + 1, 70 + k % 30, TYPES[(k // 5) % 4],
            CONDITIONS[(k // 7) % 4], k % 5 + 1, 0.25 * (k % 160), 0.25 * (k % 360), "",
            f"Album page {line // 20}"]


def similar_line(line):
    # As bench/bench_support.h's FillWorksheet makes them (the headless main-loop benchmark):
    # neighbours differ in a few digits.
    return [1000 + line, f"Harbour view {line}", "Norway", line % 12 + 1, line % 100,
            0.5 + line % 7, line % 12 + 1, 87, "Definitive", "Mint", line % 5 + 1,
            1.25 * (line % 40), 0.75 * (line % 90), "", f"Album page {line // 20}"]


WORKSHEETS = {"varied": varied_line, "similar": similar_line}


def make_worksheet(build, folder, make_line):
    """BIG.Stm: 3000 lines with every column filled, written by the program's own codec. Returns
    the text of the window's last line after the load."""
    import_worksheet(build, folder, "BIG", (make_line(line) for line in range(1, LINES + 1)))
    return make_line(WINDOW_LINES)[1].encode()


def one_run(program, first_frame, keys, paced):
    """Seconds, bytes, and CPU (the program's user, system and total, and this driver's) from the
    first key written until the menu has arrived."""
    session = PtySession([program, "BIG"])
    try:
        session.pump(until=Marker(first_frame), timeout=10)
        session.pump(quiet=0.1, timeout=10)  # the rest of the first frame
        before_bytes = session.received
        user0, sys0 = cpu_ticks(session.pid)
        cpu0 = cpu_ns(session.pid)
        menu = Marker(MENU_OPEN)
        alerts = 0

        def watch(chunk):
            nonlocal alerts
            alerts += chunk.count(b"\a")
            return menu(chunk)

        def answered(chunk):
            nonlocal alerts
            alerts += chunk.count(b"\a")
            return True

        driver0 = time.process_time()
        start = time.perf_counter()
        if paced:
            for key in keys:
                session.pump(until=answered, send=key, timeout=10)
            end = session.pump(until=watch, send=ALT_F, timeout=10)
        else:
            end = session.pump(until=watch, send=b"".join(keys) + ALT_F,
                               timeout=30 + len(keys) / 1000)
        if alerts:  # a refused key: the keys did not do what they were meant to
            raise SystemExit(f"the program sounded the alert {alerts} times during the keys")
        user1, sys1 = cpu_ticks(session.pid)
        cpu1 = cpu_ns(session.pid)
        driver = time.process_time() - driver0
        return end - start, session.received - before_bytes, (user1 - user0, sys1 - sys0,
                                                             cpu1 - cpu0, driver)
    finally:
        session.hang_up()


def round_trip_floor(keys):
    """Seconds a key when each is written once the answer to the one before has arrived, for a
    program that only echoes (cat on the terminal in raw mode): what the terminal and this driver
    cost a paced key whatever the program does."""
    session = PtySession(["/bin/sh", "-c", "stty raw -echo && echo ready && exec cat"])
    try:
        session.pump(until=Marker(b"ready"), timeout=10)
        session.pump(quiet=0.05, timeout=10)
        start = time.perf_counter()
        for key in keys:
            session.pump(until=lambda chunk: True, send=key, timeout=10)
        return (time.perf_counter() - start) / len(keys)
    finally:
        session.hang_up()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--keys", type=int, default=12000, help="keys a run (default 12000)")
    parser.add_argument("--runs", type=int, default=5, help="runs a case (default 5)")
    parser.add_argument("--case", action="append", choices=CASES, help="default: all")
    parser.add_argument("--lines", action="append", choices=WORKSHEETS, help="default: both")
    parser.add_argument("--mode", action="append", choices=["burst", "paced"],
                        help="default: both")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "albumist")
    folder = tempfile.mkdtemp(prefix="albumist-ptykeys-")
    here = os.getcwd()
    try:
        shutil.copy(os.path.join(build, "ALBUMIST.ALB"), folder)
        os.chdir(folder)  # the program works in the folder it is started in
        if "paced" in (args.mode or ["paced"]):
            floors = sorted(round_trip_floor(keys_up_down(args.keys)) for _ in range(args.runs))
            print(f"paced keys through the terminal to cat and back (the floor of a paced key): "
                  f"{statistics.median(floors) * 1e6:.1f} us a key ({floors[0] * 1e6:.1f}-"
                  f"{floors[-1] * 1e6:.1f}), {1 / statistics.median(floors) / 1000:.1f} k keys/s")
        for sheet in args.lines or WORKSHEETS:
            first_frame = make_worksheet(build, folder, WORKSHEETS[sheet])
            print(f"{LINES} {sheet} lines, {args.keys} keys a run, median of {args.runs} runs "
                  f"(min-max):")
            alone = [one_run(program, first_frame, [], False) for _ in range(args.runs)]
            menu_s = statistics.median(t for t, _, _ in alone)
            menu_bytes = statistics.median(b for _, b, _ in alone)
            menu_cpu = statistics.median(c[2] for _, _, c in alone)
            print(f"  Alt-F alone (subtracted below): {menu_s * 1e6:.0f} us, {menu_bytes:.0f} "
                  f"bytes, program CPU {menu_cpu * 1e6:.0f} us")
            for name in args.case or CASES:
                title, make_keys = CASES[name]
                keys = make_keys(args.keys)
                for mode in args.mode or ["burst", "paced"]:
                    runs = [one_run(program, first_frame, keys, mode == "paced")
                            for _ in range(args.runs)]
                    report(f"{title}, {mode}", len(keys), runs, menu_s, menu_bytes, menu_cpu)
    except Stalled:
        print("the program stalled: its answer did not arrive in time")
        return 1
    finally:
        os.chdir(here)
        shutil.rmtree(folder)
    return 0


def report(title, keys, runs, menu_s, menu_bytes, menu_cpu):
    rates = sorted(keys / max(t - menu_s, 1e-9) for t, _, _ in runs)
    per_key = statistics.median((b - menu_bytes) / keys for _, b, _ in runs)
    user = statistics.median(c[0] for _, _, c in runs) / keys
    system = statistics.median(c[1] for _, _, c in runs) / keys
    total = statistics.median(c[2] - menu_cpu for _, _, c in runs) / keys
    rate = statistics.median(rates)
    driver = statistics.median(c[3] / t for t, _, c in runs)
    print(f"  {title}: {rate / 1000:.1f} k keys/s ({rates[0] / 1000:.1f}-{rates[-1] / 1000:.1f}), "
          f"{1e6 / rate:.1f} us a key, {per_key:.1f} bytes a key; program CPU {total * 1e6:.1f} us "
          f"a key (user {user * 1e6:.1f}, system {system * 1e6:.1f}); this driver busy "
          f"{driver * 100:.0f}% of the time")


if __name__ == "__main__":
    sys.exit(main())
