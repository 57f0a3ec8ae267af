#!/usr/bin/env python3
"""Program start to first frame: starts build/albumist on a fresh 80 x 25 pseudo-terminal in a
folder holding the screen library, and measures the time until the first complete frame (the
status cell's "Ready") has been written. Then answers Esc, Y so that the program ends.

usage: bench/startup_time.py [BUILD_DIR] [RUNS]
"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time


def one_run(program, folder):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ["TERM"] = "xterm-256color"
        os.environ["LANG"] = os.environ["LC_ALL"] = "C.UTF-8"
        os.execv(program, [program])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.perf_counter()
    seen = b""
    first_frame = None
    deadline = start + 10
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
        if first_frame is None and b"Ready" in seen:
            first_frame = time.perf_counter() - start
            os.write(fd, b"\x1b")
            time.sleep(0.1)
            os.write(fd, b"y")
    try:
        os.waitpid(pid, 0)
    except ChildProcessError:
        pass
    os.close(fd)
    return first_frame


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    program = os.path.abspath(os.path.join(build, "albumist"))
    folder = tempfile.mkdtemp(prefix="albumist-start-")
    try:
        shutil.copy(os.path.join(build, "ALBUMIST.ALB"), folder)
        times = [t for t in (one_run(program, folder) for _ in range(runs)) if t is not None]
    finally:
        shutil.rmtree(folder)
    if not times:
        print("no frame seen")
        return 1
    print(f"start to first frame: median {statistics.median(times) * 1000:.1f} ms, "
          f"min {min(times) * 1000:.1f} ms, max {max(times) * 1000:.1f} ms over {len(times)} runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
