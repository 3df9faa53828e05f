# Runs the built game in a real window under Xvfb and drives it like a player.
"""Helpers for the real-program tests (Python 3 standard library only).

An XServer is a private Xvfb on a display of its own; a Game is the built
kalvor started on it with its standard output in a file. Input goes through
xdotool (real X input through XTEST), pictures come from ImageMagick's
`import`, and the window is closed the way a window manager closes it: a
WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.

Every child process is killed when the test process dies (PR_SET_PDEATHSIG),
and the context managers stop them on every other way out.
"""

import contextlib
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import threading
import time
import zlib

# The screen is larger than the 800x600 window so the pointer can be parked
# outside it, where it sends the game nothing.
SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
WINDOW_WIDTH = 800
WINDOW_HEIGHT = 600
WINDOW_TITLE = "Kalvor"

# Generous limits for a loaded 2-core machine running the sanitizer build.
START_TIMEOUT = 60.0
SETTLE_TIMEOUT = 60.0
EXIT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05
# The game counts as idle once its output and its processor time have not
# moved for this long while it sits in the event wait.
IDLE_SPAN = 0.3

# Where the kernel says a thread sleeps (/proc/.../wchan) while it waits for
# input in poll, ppoll, select or pselect (poll_schedule_timeout, do_sys_poll,
# do_select, ...): the same names on every architecture, unlike the numbers of
# those system calls (which arm64 partly lacks).
WAITING_IN_POLL = re.compile(r"poll|select")

PR_SET_PDEATHSIG = 1

TRACE_LINE = re.compile(r"set: (\d+) = (-?\d+)")
NO_FONT_LINE = "no font!!"


class TestFailure(Exception):
    """A check of the program's behaviour failed."""


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def install_termination_handlers():
    """Turns SIGTERM/SIGINT/SIGHUP into SystemExit so that cleanup runs."""

    def handler(signum, _frame):
        raise SystemExit(128 + signum)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, handler)


def poll_until(condition, timeout, what, interval=POLL_INTERVAL):
    """Calls condition until it gives a true value; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TestFailure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def spawn(args, closed_streams=(), **kwargs):
    """Starts a child that dies with us; the descriptors in closed_streams are closed in it."""

    def prepare_child():
        _die_with_parent()
        for descriptor in closed_streams:
            os.close(descriptor)

    return subprocess.Popen(args, preexec_fn=prepare_child, **kwargs)


def stop_process(process, first_signal=signal.SIGTERM, grace=5.0):
    """Ends a child we started, if it still runs, and reaps it."""
    if process is None or process.poll() is not None:
        return
    try:
        process.send_signal(first_signal)
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# --------------------------------------------------------------------------
# The X server and X-side tools


class XServer:
    """A private Xvfb on a free display number, chosen by Xvfb itself."""

    def __init__(self, work_dir):
        self.work_dir = work_dir
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.work_dir, "xvfb.log"), "wb")
        try:
            self.process = spawn(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT)],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        finally:
            os.close(write_end)
            log.close()
        with os.fdopen(read_end, "rb") as reader:
            number = reader.readline().strip()  # written once the server is ready
        check(number.isdigit(), "Xvfb did not report a display number (see xvfb.log)")
        self.display = ":" + number.decode()
        return self

    def __exit__(self, *exc):
        stop_process(self.process)
        return False

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def run(self, args, timeout=30.0):
        """Runs an X client (xdotool, xwininfo, import) on this display."""
        result = subprocess.run(args, env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout, preexec_fn=_die_with_parent)
        return result

    def xdotool(self, *args):
        result = self.run(["xdotool"] + [str(a) for a in args])
        check(result.returncode == 0,
              "xdotool %s failed: %s" % (" ".join(map(str, args)), result.stderr.decode(errors="replace")))
        return result.stdout.decode()

    def park_pointer(self):
        """Puts the pointer in the screen's corner, outside the centred window."""
        self.xdotool("mousemove", "--sync", SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)

    def find_window(self, game, timeout=START_TIMEOUT):
        """The id of the game's mapped window, once it is viewable."""

        def viewable_window():
            check(game.running(), "the game ended with status %s before its window showed; standard error:\n%s"
                  % (game.process.poll(), game.stderr()))
            found = self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % WINDOW_TITLE])
            ids = found.stdout.split()
            if len(ids) != 1:
                return None
            info = self.run(["xwininfo", "-id", ids[0].decode()])
            if b"Map State: IsViewable" not in info.stdout:
                return None
            return int(ids[0])

        return poll_until(viewable_window, timeout, "the game's window to be mapped")

    def window_geometry(self, window):
        info = self.run(["xwininfo", "-id", str(window)]).stdout.decode()
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            match = re.search(r"%s:\s+(-?\d+)" % re.escape(key), info)
            check(match is not None, "xwininfo gave no %s" % key)
            values[key] = int(match.group(1))
        return values

    def screenshot(self, window):
        """The window's pixels as an Image (8-bit RGB)."""
        result = self.run(["import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"])
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode(errors="replace"))
        return Image.from_ppm(result.stdout)

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does."""
        send_delete_window(self.display, window)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0


def send_delete_window(display_name, window):
    """Sends WM_PROTOCOLS/WM_DELETE_WINDOW to the window through libX11."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.restype = ctypes.c_int
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    connection = xlib.XOpenDisplay(display_name.encode())
    check(connection, "cannot open display %s to close the window" % display_name)
    try:
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.send_event = 1
        event.xclient.display = connection
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        check(xlib.XSendEvent(connection, window, 0, _NO_EVENT_MASK, ctypes.byref(event)) != 0,
              "XSendEvent refused the close message")
        xlib.XSync(connection, 0)
    finally:
        xlib.XCloseDisplay(connection)


# --------------------------------------------------------------------------
# The game process


def game_env(xserver):
    """The game's environment: this display, SDL left to pick X11 itself."""
    env = xserver.env() if xserver else dict(os.environ)
    for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    return env


class Game:
    """The built kalvor, with standard output and error in files.

    closed_streams: standard descriptors (0, 1, 2) the game starts with closed,
    as some launchers and service managers start programs.
    """

    def __init__(self, binary, cwd, env, work_dir, stdout=None, closed_streams=()):
        self.binary = binary
        self.cwd = cwd
        self.env = env
        self.stdout_path = os.path.join(work_dir, "stdout.txt")
        self.stderr_path = os.path.join(work_dir, "stderr.txt")
        self.stdout_target = stdout
        self.closed_streams = closed_streams
        self.process = None
        self.status = None

    def __enter__(self):
        out = self.stdout_target if self.stdout_target is not None else open(self.stdout_path, "wb")
        err = open(self.stderr_path, "wb")
        try:
            self.process = spawn([self.binary], closed_streams=self.closed_streams, cwd=self.cwd, env=self.env,
                                 stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        finally:
            if self.stdout_target is None:
                out.close()
            err.close()
        return self

    def __exit__(self, *exc):
        stop_process(self.process, first_signal=signal.SIGKILL)
        return False

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        try:
            self.status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end within %.0f s" % timeout)
        return self.status

    def expect_exit(self, expected, timeout=EXIT_TIMEOUT):
        status = self.wait_exit(timeout)
        check(status == expected, "the game ended with status %s, expected %s; standard error:\n%s"
              % (status, expected, self.stderr()))

    def stdout_bytes(self):
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def stderr(self):
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def cpu_seconds(self):
        """utime + stime of the whole process, from /proc/<pid>/stat."""
        with open("/proc/%d/stat" % self.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        # fields[0] is the state (field 3); utime and stime are fields 14 and 15.
        ticks = int(fields[11]) + int(fields[12])
        return ticks / os.sysconf("SC_CLK_TCK")

    def run_time_ns(self):
        """Processor time of every thread in nanoseconds (schedstat), or None."""
        total = 0
        try:
            for task in os.listdir("/proc/%d/task" % self.pid):
                with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as f:
                    total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            return None
        return total

    def main_thread_waiting(self):
        """True while the main thread sits in a blocking wait for input."""
        task = "/proc/%d/task/%d/" % (self.pid, self.pid)
        try:
            with open(task + "wchan") as f:
                where = f.read().strip()
            if where not in ("", "0"):
                return WAITING_IN_POLL.search(where) is not None
            # A kernel that does not name the place ("0" also for a running
            # thread): asleep and interruptible is the best it tells.
            with open(task + "stat") as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "S"
        except (OSError, IndexError):
            return True  # not readable here: rely on output and processor time

    def output_size(self):
        """The bytes in the game's standard-output file (0 when its output goes elsewhere)."""
        return os.path.getsize(self.stdout_path) if self.stdout_target is None else 0

    def wait_idle(self, timeout=SETTLE_TIMEOUT, output_size=None):
        """Waits until the game blocks in its event wait with nothing pending.

        Idle means: still running, main thread in a poll, and neither its
        standard output (as output_size measures it) nor its processor time
        changed for IDLE_SPAN seconds.
        """
        state = {"mark": None, "since": None}
        output_size = output_size or self.output_size

        def sample():
            return (output_size(), self.run_time_ns())

        def idle():
            check(self.running(), "the game ended unexpectedly with status %s; standard error:\n%s"
                  % (self.process.poll(), self.stderr()))
            now = time.monotonic()
            current = sample()
            if current != state["mark"] or not self.main_thread_waiting():
                state["mark"], state["since"] = current, now
                return False
            return now - state["since"] >= IDLE_SPAN

        poll_until(idle, timeout, "the game to become idle")


# --------------------------------------------------------------------------
# The trace on standard output


class PipeReader:
    """Reads the game's standard output from a pipe, in a thread, into memory.

    It can stop reading for a while, as a paused terminal or a busy consumer
    does; the game then finds the pipe full.
    """

    CHUNK = 4096
    WAKE_INTERVAL = 0.05

    def __init__(self, read_end):
        self.read_end = read_end
        self.data = bytearray()
        self.lock = threading.Lock()
        self.reading = threading.Event()
        self.reading.set()
        self.ended = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        try:
            while True:
                self.reading.wait()
                ready, _, _ = select.select([self.read_end], [], [], self.WAKE_INTERVAL)
                if not ready or not self.reading.is_set():
                    continue
                chunk = os.read(self.read_end, self.CHUNK)
                if not chunk:
                    return
                with self.lock:
                    self.data += chunk
        finally:
            self.ended.set()

    def pause(self):
        self.reading.clear()

    def resume(self):
        self.reading.set()

    def size(self):
        with self.lock:
            return len(self.data)

    def bytes(self):
        with self.lock:
            return bytes(self.data)

    def wait_end(self, timeout=EXIT_TIMEOUT):
        """Waits until every writer has closed the pipe and all of it was read."""
        check(self.ended.wait(timeout), "the game's standard output did not end within %.0f s" % timeout)
        os.close(self.read_end)


def complete_lines(data):
    """The complete lines of a standard-output capture (a partial last line is left out)."""
    text = data.decode("ascii", errors="replace")
    end = text.rfind("\n")
    return text[:end].split("\n") if end >= 0 else []


def tokenize(lines, allow_no_font=False):
    """Splits trace lines into tokens, checking that every line is well formed.

    A run of lines with indexes 0, 1, 2, ... is either one goal line of a
    frame (exactly seven lines: the counter text "cc / tt") or one painting
    release (one line per board cell, 9 to 49 cells, values 0 to 7). Tokens:
    "g:cc/tt" for a goal line, "p:<digits>" for a painted board (one digit
    per cell), "nofont" for the missing-font line.
    """
    tokens = []
    run = []

    def close_run():
        if not run:
            return
        if len(run) == 7:
            text = "".join(chr(value) if 0 < value < 128 else "?" for value in run)
            check(re.fullmatch(r"\d\d / \d\d", text) is not None, "malformed goal text %r" % text)
            tokens.append("g:" + text.replace(" ", ""))
        else:
            check(len(run) in (9, 16, 25, 36, 49), "a run of %d trace lines is neither a goal "
                  "line (7) nor a board (9, 16, 25, 36 or 49 cells)" % len(run))
            check(all(0 <= value <= 7 for value in run), "painted board holds a value outside 0..7: %s" % run)
            tokens.append("p:" + "".join(str(value) for value in run))
        run.clear()

    for number, line in enumerate(lines, 1):
        if allow_no_font and line == NO_FONT_LINE:
            close_run()
            tokens.append("nofont")
            continue
        match = TRACE_LINE.fullmatch(line)
        check(match is not None, "line %d of standard output is not a trace line: %r" % (number, line))
        index, value = int(match.group(1)), int(match.group(2))
        if index != len(run):
            close_run()
            check(index == 0, "line %d: trace index %d does not follow the run before it" % (number, index))
        run.append(value)
    close_run()
    return tokens


def tokens_text(tokens):
    return " ".join(tokens) + (" " if tokens else "")


# --------------------------------------------------------------------------
# Pictures


class Image:
    """8-bit RGB pixels, row by row."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @staticmethod
    def from_ppm(data):
        match = re.match(rb"P6\s+(?:#[^\n]*\n\s*)*(\d+)\s+(\d+)\s+(\d+)\s", data)
        check(match is not None, "the screenshot is not a binary PPM")
        width, height, maxval = (int(v) for v in match.groups())
        check(maxval == 255, "the screenshot is not 8 bits per channel (maxval %d)" % maxval)
        pixels = data[match.end():match.end() + width * height * 3]
        check(len(pixels) == width * height * 3, "the screenshot is truncated")
        return Image(width, height, pixels)

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def brightest_in(self, left, top, right, bottom):
        """The largest channel value inside [left, right) x [top, bottom)."""
        best = 0
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.pixels[(y * self.width + max(left, 0)) * 3:(y * self.width + min(right, self.width)) * 3]
            if row:
                best = max(best, max(row))
        return best

    def bright_columns(self, top, bottom, threshold):
        """The x of every column holding a pixel brighter than threshold in [top, bottom)."""
        columns = set()
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.pixels[y * self.width * 3:(y + 1) * self.width * 3]
            for x in range(self.width):
                if max(row[3 * x:3 * x + 3]) > threshold:
                    columns.add(x)
        return columns

    def save_png(self, path):
        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        stride = self.width * 3
        raw = b"".join(b"\x00" + self.pixels[y * stride:(y + 1) * stride] for y in range(self.height))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                    + chunk(b"IEND", b""))


def close_to(actual, expected, tolerance):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def new_work_dir(prefix):
    return tempfile.mkdtemp(prefix="kalvor-%s-" % prefix)


@contextlib.contextmanager
def work_directory(prefix):
    """A new scratch directory, removed with everything in it on the way out."""
    path = new_work_dir(prefix)
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)
