"""A program on a fresh pseudo-terminal, for the benchmarks that time the real program: started with
posix_spawn (no copy of this interpreter) as the leader of its own session with the terminal as its
controlling terminal, its output drained all the time so that it never blocks on a full terminal,
and ended by hanging up, with a bounded wait."""
import fcntl
import os
import select
import signal
import struct
import termios
import time

ENVIRONMENT = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


class Stalled(Exception):
    """The program did not show what was waited for within the time allowed."""


def cpu_ticks(pid):
    """User and system time of a live process so far, in seconds (clock-tick resolution)."""
    with open(f"/proc/{pid}/stat", "rb") as f:
        fields = f.read().rsplit(b")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return int(fields[11]) / tick, int(fields[12]) / tick


def cpu_ns(pid):
    """Time a live process has run on a processor so far, in seconds (nanosecond resolution)."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


class PtySession:
    def __init__(self, argv, rows=25, cols=80, env=None):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        name = os.ttyname(slave)
        environment = dict(os.environ, **ENVIRONMENT, **(env or {}))
        # After setsid the first terminal the child opens becomes its controlling terminal.
        actions = [(os.POSIX_SPAWN_CLOSE, self.master), (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2),
                   (os.POSIX_SPAWN_CLOSE, slave)]
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(argv[0], argv, environment, file_actions=actions, setsid=True)
        os.close(slave)
        os.set_blocking(self.master, False)
        self.received = 0  # bytes read from the program so far
        self.last_chunk = self.started  # when the latest bytes arrived
        self.rusage = None
        self.status = None

    def pump(self, until=None, send=b"", timeout=10.0, quiet=None):
        """Writes `send` while reading all the program writes. Returns the time at which
        until(chunk) first answered true (it sees every chunk in order), or, with `quiet`, the time
        of the last bytes before `quiet` seconds without output. Raises Stalled after `timeout`."""
        pending = memoryview(send)
        hit = False
        sent = time.perf_counter()  # when the last of `send` went out
        deadline = sent + timeout
        while True:
            # Reads and writes are tried first, and select waits only when neither can go on: at
            # tens of thousands of frames a second this driver must stay faster than the program.
            progressed = False
            try:
                chunk = os.read(self.master, 1 << 20)
            except BlockingIOError:
                chunk = None
            except InterruptedError:
                continue
            except OSError:  # the program has ended and closed its side
                raise Stalled()
            if chunk is not None:
                if not chunk:
                    raise Stalled()
                progressed = True
                self.last_chunk = time.perf_counter()
                self.received += len(chunk)
                hit = hit or (until is not None and until(chunk))
            if pending:
                try:
                    n = os.write(self.master, pending[:65536])
                    pending = pending[n:]
                    sent = time.perf_counter()
                    progressed = True
                except BlockingIOError:
                    pass
            if hit and not pending:
                return self.last_chunk
            now = time.perf_counter()
            if now >= deadline:
                raise Stalled()
            if progressed:
                continue
            wait = deadline - now
            if quiet is not None and not pending:
                since = max(self.last_chunk, sent)
                if since + quiet <= now:
                    return self.last_chunk
                wait = min(wait, since + quiet - now)
            select.select([self.master], [self.master] if pending else [], [], wait)

    def hang_up(self, timeout=5.0):
        """Closes the terminal (the program gets SIGHUP) and waits for the end, killing it after
        `timeout`. Keeps the child's resource use in self.rusage."""
        os.close(self.master)
        deadline = time.perf_counter() + timeout
        while True:
            pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status, self.rusage = status, rusage
                return
            if time.perf_counter() >= deadline:
                os.killpg(self.pid, signal.SIGKILL)  # its children too: it leads its own session
                _, self.status, self.rusage = os.wait4(self.pid, 0)
                return
            time.sleep(0.002)


class Marker:
    """A predicate for PtySession.pump: true once `text` has appeared in the output, even when the
    reads cut it."""

    def __init__(self, text):
        self.text = text
        self.tail = b""

    def __call__(self, chunk):
        seen = self.tail + chunk
        self.tail = seen[-(len(self.text) - 1):] if len(self.text) > 1 else b""
        return self.text in seen
