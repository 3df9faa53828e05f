# The built game as a player meets it: a real window under Xvfb, real X input.
"""Real-program tests of kalvor, one per command-line case name.

    program_tests.py CASE --kalvor PATH --build-dir DIR --artifacts DIR

Each case starts its own Xvfb and its own game, and stops both on every way
out. Screenshots are written to the artifacts directory.
"""

import argparse
import fcntl
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kalvor_harness import (  # noqa: E402
    Game, PipeReader, TestFailure, XServer, check, close_to, complete_lines, game_env,
    install_termination_handlers, new_work_dir, poll_until, spawn, stop_process, tokenize, tokens_text,
    work_directory, SETTLE_TIMEOUT, START_TIMEOUT, WINDOW_HEIGHT, WINDOW_WIDTH)

SOLUTIONS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "level_solutions.txt")

# --------------------------------------------------------------------------
# What the game should show: the catalogue, the palette and the layout.

RED, GREEN, BLUE = 1, 2, 4
PALETTE = {
    0: (0, 0, 0),
    1: (162, 38, 51),
    2: (62, 137, 72),
    3: (254, 174, 52),
    4: (18, 78, 137),
    5: (104, 56, 108),
    6: (44, 232, 245),
    7: (139, 155, 180),
}
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# Cells and goals (colour, target) of the eight levels, in play order.
LEVELS = [
    (36, [(1, 9), (2, 9), (4, 9)]),
    (16, [(1, 4), (2, 4), (4, 4)]),
    (25, [(3, 9), (1, 16)]),
    (9, [(7, 9)]),
    (49, [(1, 9), (2, 4), (4, 4), (6, 6), (5, 6), (3, 6), (7, 6)]),
    (25, [(4, 5), (6, 3), (2, 2), (7, 1), (3, 3), (1, 5)]),
    (25, [(6, 12), (4, 4), (7, 9)]),
    (25, [(5, 20), (2, 1), (6, 1), (4, 1), (1, 1), (7, 1)]),
]

BOARD_ORIGIN = 96
CELL_PITCH = 33
CELL_SIZE = 32
GOAL_LINE_SPACING = 36
# Black at alpha 150 over the picture keeps 105/255 of every channel.
DIMMED_SHARE = 105 / 255
COLOUR_TOLERANCE = 3
TEXT_BRIGHT = 200      # a white glyph pixel on an undimmed frame
DIMMED_TEXT_BRIGHT = 90
NO_TEXT = 10           # nothing drawn: black, up to noise
SCREENSHOT_TIMEOUT = 20.0
IDLE_MEASURE_SECONDS = 5.0
IDLE_CPU_LIMIT = 0.020
NO_DISPLAY_LIMIT = 5.0
STORM_SECONDS = 4.0
STORM_BATCH = 20
STORM_MAX_ACTIONS = 800
# A pipe of one page fills within a few frames; 600 motions trace some 150 KB.
SMALL_PIPE_SIZE = 4096
PAUSED_READER_MOTIONS = 600
PAUSED_READER_CLICK_EVERY = 50
READER_PAUSE_SECONDS = 3.0
SIGNAL_BEFORE_RESUME_SECONDS = 0.5


def pointer_coordinate(cell):
    """A window coordinate inside hover cell `cell` (the grid truncates toward zero)."""
    return 47 if cell == -1 else BOARD_ORIGIN + CELL_PITCH * cell + 10


def board_side(cells):
    side = 1
    while side * side < cells:
        side += 1
    return side


def paint(board, hover, colour):
    side = board_side(len(board))
    col, row = hover
    return [value | colour if abs(row - i // side) < 2 and abs(col - i % side) < 2 else value
            for i, value in enumerate(board)]


def goal_tokens(board, goals):
    return ["g:%02d/%02d" % (board.count(mask) % 100, target % 100) for mask, target in goals]


def is_cleared(board, goals):
    return all(board.count(mask) == target for mask, target in goals)


def frame_regex(board, goals):
    return re.escape(tokens_text(goal_tokens(board, goals)))


def paint_regex(board):
    return re.escape("p:%s " % "".join(str(v) for v in board))


def dimmed(colour):
    return tuple(round(c * DIMMED_SHARE) for c in colour)


def load_solutions():
    strokes = {level: [] for level in range(len(LEVELS))}
    with open(SOLUTIONS_FILE) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            level, col, row, colour = (int(v) for v in line.split())
            strokes[level].append(((col, row), colour))
    return strokes


# --------------------------------------------------------------------------
# Pixel checks


def level_frame_problems(image, level, board, hover, selected, cleared, fonts=True):
    """Everything in the screenshot of a level frame that is not as it should be."""
    problems = []
    cells, goals = LEVELS[level]
    side = board_side(cells)
    origin = BOARD_ORIGIN - (side + 7) // 2
    size = CELL_PITCH * side + 7
    shade = dimmed if cleared else (lambda colour: colour)

    def expect(x, y, colour, what):
        actual = image.at(x, y)
        if not close_to(actual, colour, COLOUR_TOLERANCE):
            problems.append("%s at (%d, %d): %s, expected %s" % (what, x, y, actual, colour))

    expect(5, 5, BLACK, "background")
    expect(WINDOW_WIDTH - 5, WINDOW_HEIGHT - 5, BLACK, "background")
    expect(origin - 3, origin + size // 2, BLACK, "left of the panel")
    for x, y in ((origin + 1, origin + 1), (origin + size - 2, origin + size - 2),
                 (origin + 4 + CELL_SIZE, origin + 4 + CELL_SIZE // 2)):
        expect(x, y, shade(WHITE), "panel")
    col, row = hover
    for i, value in enumerate(board):
        under = abs(row - i // side) < 2 and abs(col - i % side) < 2
        colour = PALETTE[selected] if under and not cleared else PALETTE[value]
        x = origin + 4 + CELL_PITCH * (i % side) + CELL_SIZE // 2
        y = origin + 4 + CELL_PITCH * (i // side) + CELL_SIZE // 2
        expect(x, y, shade(colour), "cell %d (%s)" % (i, "brush" if under and not cleared else "value %d" % value))
    hud_x = origin + size + 32
    for j, (mask, _target) in enumerate(goals):
        top = origin + GOAL_LINE_SPACING * j
        expect(hud_x + CELL_SIZE // 2, top + CELL_SIZE // 2, shade(PALETTE[mask]), "goal swatch %d" % j)
        text = image.brightest_in(hud_x + 44, top, hud_x + 44 + 60, top + CELL_SIZE)
        if fonts and text < (DIMMED_TEXT_BRIGHT if cleared else TEXT_BRIGHT):
            problems.append("goal text %d missing (brightest %d)" % (j, text))
        if not fonts and text > NO_TEXT:
            problems.append("goal text %d drawn without a font (brightest %d)" % (j, text))
    expect(origin + (size - CELL_SIZE) // 2 + CELL_SIZE // 2, origin + size + 32 + CELL_SIZE // 2,
           shade(PALETTE[selected]), "selected swatch")
    title = image.brightest_in(BOARD_ORIGIN, 32, BOARD_ORIGIN + 150, 64)
    if fonts and title < (DIMMED_TEXT_BRIGHT if cleared else TEXT_BRIGHT):
        problems.append("level title missing (brightest %d)" % title)
    if not fonts and title > NO_TEXT:
        problems.append("level title drawn without a font (brightest %d)" % title)
    if cleared:
        problems += centred_text_problems(image, "Level cleared!", 100, 200)
    return problems


def centred_text_problems(image, what, min_width, max_width):
    """White text centred in the window, min_width to max_width pixels wide."""
    columns = image.bright_columns(WINDOW_HEIGHT // 2 - 20, WINDOW_HEIGHT // 2 + 20, TEXT_BRIGHT)
    if not columns:
        return ["no white text %r in the middle of the window" % what]
    left, right = min(columns), max(columns)
    problems = []
    if not min_width <= right - left <= max_width:
        problems.append("%r is %d pixels wide" % (what, right - left))
    if abs((left + right) / 2 - WINDOW_WIDTH / 2) > 10:
        problems.append("%r is not centred: columns %d to %d" % (what, left, right))
    return problems


def final_screen_problems(image):
    problems = centred_text_problems(image, "Congratulations! You managed to clear all levels!", 400, 700)
    above = image.brightest_in(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT // 2 - 30)
    below = image.brightest_in(0, WINDOW_HEIGHT // 2 + 30, WINDOW_WIDTH, WINDOW_HEIGHT)
    if above > NO_TEXT or below > NO_TEXT:
        problems.append("the final screen is not black away from its message (brightest %d above, %d below)"
                        % (above, below))
    return problems


def expect_picture(xserver, window, problems_of, what, save_as=None):
    """Takes screenshots until problems_of finds nothing wrong (the frame may still be on its way)."""
    last = {"problems": None, "image": None}

    def good():
        image = xserver.screenshot(window)
        last["image"], last["problems"] = image, problems_of(image)
        return not last["problems"]

    try:
        poll_until(good, SCREENSHOT_TIMEOUT, what, interval=0.2)
    except TestFailure:
        raise TestFailure("%s is wrong:\n  %s" % (what, "\n  ".join(last["problems"][:20])))
    finally:
        if save_as and last["image"] is not None:
            last["image"].save_png(save_as)
            print("screenshot: %s" % save_as)
    return last["image"]


# --------------------------------------------------------------------------
# Following the trace


class TraceReader:
    """Reads the game's standard output from where the last check stopped."""

    def __init__(self, game, allow_no_font=False):
        self.game = game
        self.offset = 0
        self.allow_no_font = allow_no_font

    def pending(self):
        data = self.game.stdout_bytes()[self.offset:]
        lines = complete_lines(data)
        used = sum(len(line) + 1 for line in lines)
        return tokens_text(tokenize(lines, self.allow_no_font)), used

    def expect(self, pattern, what, timeout=SETTLE_TIMEOUT):
        """Waits until the new output, with the game idle, is exactly `pattern`; consumes it."""
        deadline = time.monotonic() + timeout
        while True:
            if self.game.running():
                self.game.wait_idle(timeout=max(deadline - time.monotonic(), 1.0))
            text, used = self.pending()
            if re.fullmatch(pattern, text):
                self.offset += used
                return text
            if time.monotonic() >= deadline:
                raise TestFailure("after %s the trace is\n  %s\nexpected the pattern\n  %s"
                                  % (what, text[:3000], pattern[:3000]))
            time.sleep(0.1)

    def expect_nothing_new(self, what):
        if self.game.running():
            self.game.wait_idle()
        data = self.game.stdout_bytes()[self.offset:]
        check(data == b"", "after %s the game printed %r" % (what, data[:300]))


# --------------------------------------------------------------------------
# Setting up a game in a window


class Session:
    """An Xvfb, the game on it, its window and a reader of its trace."""

    def __init__(self, options, name, cwd=None, allow_no_font=False, closed_streams=()):
        self.options = options
        self.name = name
        self.work_dir = new_work_dir(name)
        self.cwd = cwd or options.build_dir
        self.allow_no_font = allow_no_font
        self.closed_streams = closed_streams
        self.xserver = None
        self.game = None
        self.window = None
        self.trace = None

    def __enter__(self):
        self.xserver = XServer(self.work_dir).__enter__()
        try:
            self.xserver.park_pointer()
            self.game = Game(self.options.kalvor, self.cwd, game_env(self.xserver), self.work_dir,
                             closed_streams=self.closed_streams).__enter__()
            self.window = self.xserver.find_window(self.game)
            self.trace = TraceReader(self.game, self.allow_no_font)
            self.game.wait_idle()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.game is not None:
            self.game.__exit__(None, None, None)
        if self.xserver is not None:
            self.xserver.__exit__(None, None, None)
        shutil.rmtree(self.work_dir, ignore_errors=True)
        return False

    def close(self):
        self.xserver.close_window(self.window)

    def artifact(self, name):
        os.makedirs(self.options.artifacts, exist_ok=True)
        return os.path.join(self.options.artifacts, "%s-%s.png" % (self.name, name))


FIRST_FRAME = tokens_text(["g:00/09"] * 3)
FIRST_FRAME_CODES = [48, 48, 32, 47, 32, 48, 57]


def check_first_frame_lines(data):
    lines = complete_lines(data)
    check(len(lines) >= 21, "fewer than 21 trace lines after start-up: %r" % lines)
    expected = ["set: %d = %d" % (i, code) for _ in range(3) for i, code in enumerate(FIRST_FRAME_CODES)]
    check(lines[:21] == expected, "the first frame's trace is %r, expected %r" % (lines[:21], expected))


def check_only_level0_frames(data, what):
    check(data.endswith(b"\n"), "%s: standard output ends in a partial line" % what)
    text = tokens_text(tokenize(complete_lines(data)))
    check(re.fullmatch("(?:%s)+" % re.escape(FIRST_FRAME), text) is not None,
          "%s: standard output is not whole level-0 frames: %s" % (what, text[:500]))


# --------------------------------------------------------------------------
# The cases


def case_close_window(options):
    with Session(options, "close-window") as s:
        check_first_frame_lines(s.game.stdout_bytes())
        s.trace.expect("(?:%s)+" % re.escape(FIRST_FRAME), "start-up")
        s.close()
        s.game.expect_exit(0)
        s.trace.expect("(?:%s)*" % re.escape(FIRST_FRAME), "closing the window")
        check_only_level0_frames(s.game.stdout_bytes(), "closed window")


def case_signal(options, signum):
    name = signal.Signals(signum).name.lower()
    with Session(options, name) as s:
        before = s.game.stdout_bytes()
        check_only_level0_frames(before, "start-up")
        # Input still arriving when the signal comes: whatever was drawn must reach the file whole.
        # (No button release: that would paint.)
        s.xserver.xdotool("mousemove", "--window", s.window, 300, 300, "mousemove", "--window", s.window, 310, 310,
                          "click", "4", "key", "q", "mousemove", "--window", s.window, 320, 320)
        s.game.process.send_signal(signum)
        s.game.expect_exit(0)
        after = s.game.stdout_bytes()
        check(after.startswith(before), "trace lines written before %s are gone" % name.upper())
        check_only_level0_frames(after, "after %s" % name.upper())


def game_without_display(options, work_dir, closed_streams=(), video_driver=None):
    """Runs the game with no display at all; it must give up promptly with status 1. Gives the ended Game."""
    env = game_env(None)
    env.pop("DISPLAY", None)
    if video_driver is not None:
        env["SDL_VIDEODRIVER"] = video_driver
    started = time.monotonic()
    with Game(options.kalvor, options.build_dir, env, work_dir, closed_streams=closed_streams) as game:
        game.wait_exit(timeout=30.0)
    elapsed = time.monotonic() - started
    print("no display, streams %s closed: status %s after %.2f s; standard error: %r"
          % (list(closed_streams), game.status, elapsed, game.stderr()))
    check(game.status == 1, "status %s without a display, expected 1" % game.status)
    check(elapsed < NO_DISPLAY_LIMIT, "took %.1f s to give up without a display" % elapsed)
    return game


def case_no_display(options):
    # SDL_VIDEODRIVER set but empty chooses no driver: SDL picks one itself, as when it is unset.
    for driver in (None, ""):
        with work_directory("no-display") as work_dir:
            game = game_without_display(options, work_dir, video_driver=driver)
            stderr = game.stderr()
            check(re.search(r"^kalvor: no display: .+$", stderr, re.MULTILINE) is not None,
                  "SDL_VIDEODRIVER %r: no clear message about the display on standard error: %r" % (driver, stderr))
            check(game.stdout_bytes() == b"", "printed to standard output without a display")


def case_missing_fonts(options):
    with work_directory("no-fonts-cwd") as empty_dir:
        with Session(options, "missing-fonts", cwd=empty_dir, allow_no_font=True) as s:
            # Level 0 draws three goal texts and its title: one "no font!!" each, every frame.
            frame = "g:00/09 nofont g:00/09 nofont g:00/09 nofont nofont "
            s.trace.expect("(?:%s)+" % re.escape(frame), "start-up without fonts")
            board = [0] * 36
            expect_picture(s.xserver, s.window,
                           lambda image: level_frame_problems(image, 0, board, (0, 0), RED, False, fonts=False),
                           "the first frame without fonts", s.artifact("first-frame"))
            # Painting still works: the release traces the board, the next frame counts it.
            s.xserver.xdotool("mousemove", "--window", s.window, pointer_coordinate(1), pointer_coordinate(1),
                              "click", "1")
            painted = paint(board, (1, 1), RED)
            after = "g:09/09 nofont g:00/09 nofont g:00/09 nofont nofont "
            s.trace.expect("(?:%s)*%s(?:%s)+" % (re.escape(frame), paint_regex(painted), re.escape(after)),
                           "a painting click without fonts")
            expect_picture(s.xserver, s.window,
                           lambda image: level_frame_problems(image, 0, painted, (1, 1), RED, False, fonts=False),
                           "a painted frame without fonts")
            s.close()
            s.game.expect_exit(0)
            s.trace.expect("(?:%s)*" % re.escape(after), "closing the window")


def case_closed_pipe(options):
    head = None
    with work_directory("closed-pipe") as work_dir, XServer(work_dir) as xserver:
        try:
            xserver.park_pointer()
            with Game(options.kalvor, options.build_dir, game_env(xserver), work_dir,
                      stdout=subprocess.PIPE) as game:
                head = spawn(["head", "-c", "100"], stdin=game.process.stdout, stdout=subprocess.PIPE)
                game.process.stdout.close()  # head is now the pipe's only reader
                first, _ = head.communicate(timeout=60)
                check(head.returncode == 0, "head failed")
                expected = "".join("set: %d = %d\n" % (i, code) for i, code in enumerate(FIRST_FRAME_CODES))
                check(first.decode() == (expected * 3)[:100], "head read %r" % first)
                window = xserver.find_window(game)
                # Every one of these redraws writes to the pipe that nobody reads any more.
                for step in range(6):
                    xserver.xdotool("mousemove", "--window", window, pointer_coordinate(step), pointer_coordinate(1),
                                    "click", "1", "click", "4", "key", "s")
                game.wait_idle()
                check(game.running(), "the game died when its standard output was closed (status %s)"
                      % game.process.poll())
                xserver.close_window(window)
                game.expect_exit(0)
        finally:
            stop_process(head)


def case_closed_stdout(options):
    # Started so, the game must not take a file it opens later for its standard output.
    with Session(options, "closed-stdout", closed_streams=(1,)) as s:
        # Red at (1, 1), one wheel step to green, green at (3, 3): the blocks overlap in yellow.
        s.xserver.xdotool("mousemove", "--window", s.window, pointer_coordinate(1), pointer_coordinate(1),
                          "click", "1", "click", "4",
                          "mousemove", "--window", s.window, pointer_coordinate(3), pointer_coordinate(3),
                          "click", "3")
        board = paint(paint([0] * LEVELS[0][0], (1, 1), RED), (3, 3), GREEN)
        expect_picture(s.xserver, s.window, lambda image: level_frame_problems(image, 0, board, (3, 3), GREEN, False),
                       "the painted board with standard output closed", s.artifact("painted-frame"))
        s.close()
        s.game.expect_exit(0)
        check(s.game.stdout_bytes() == b"", "the trace reached a file it was not meant for")


def case_closed_streams_no_display(options):
    with work_directory("closed-streams") as work_dir:
        game_without_display(options, work_dir, closed_streams=(0, 1, 2))


def case_wait_failure(options):
    with work_directory("wait-failure") as work_dir, XServer(work_dir) as xserver:
        xserver.park_pointer()
        env = game_env(xserver)
        env["LD_PRELOAD"] = options.failing_wait
        # The sanitizer runtime wants to be first among the loaded libraries; the preload comes first here.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        with Game(options.kalvor, options.build_dir, env, work_dir) as game:
            game.wait_exit(timeout=START_TIMEOUT)
            stderr = game.stderr()
            print("failing event wait: status %s; standard error: %r" % (game.status, stderr))
            check(game.status == 1, "status %s after a failed event wait, expected 1" % game.status)
            check(stderr == "kalvor: the event wait failed: no events in this test\n",
                  "standard error after a failed event wait: %r" % stderr)
            # The first frame was drawn whole before the wait.
            data = game.stdout_bytes()
            check_first_frame_lines(data)
            check(len(complete_lines(data)) == 21, "more than one frame was drawn: %r" % data[:300])


def motions_over_the_board(window):
    """xdotool arguments: pointer motions that walk the board and now and then paint."""
    script = []
    for step in range(PAUSED_READER_MOTIONS):
        # Consecutive positions differ, so every motion reaches the game.
        script += ["mousemove", "--window", window, pointer_coordinate(step % 7 - 1),
                   pointer_coordinate(step // 7 % 7 - 1)]
        if step % PAUSED_READER_CLICK_EVERY == PAUSED_READER_CLICK_EVERY - 1:
            script += ["click", "1"]
    return script


def trace_through_pipe(options, name, nonblocking, paused, ending):
    """Plays the same motions with the trace read from a one-page pipe; gives what came after start-up.

    nonblocking: the game's end of the pipe has O_NONBLOCK, as some launchers hand it over.
    paused: the reader stops reading while the motions are played, and reads again only
    after READER_PAUSE_SECONDS (and the ending, when that is a signal).
    ending: "close" (the window's close button) or "sigterm".
    """
    with work_directory(name) as work_dir, XServer(work_dir) as xserver:
        xserver.park_pointer()
        read_end, write_end = os.pipe()
        fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, SMALL_PIPE_SIZE)
        os.set_blocking(write_end, not nonblocking)
        reader = PipeReader(read_end)
        try:
            with Game(options.kalvor, options.build_dir, game_env(xserver), work_dir, stdout=write_end) as game:
                os.close(write_end)
                write_end = None
                window = xserver.find_window(game)
                game.wait_idle(output_size=reader.size)
                start = reader.size()
                if paused:
                    reader.pause()
                xserver.xdotool(*motions_over_the_board(window))
                if paused:
                    time.sleep(READER_PAUSE_SECONDS)
                    check(game.running(), "the game ended while its reader paused (status %s); standard error:\n%s"
                          % (game.process.poll(), game.stderr()))
                else:
                    game.wait_idle(output_size=reader.size)
                if ending == "sigterm":
                    game.process.send_signal(signal.SIGTERM)
                    if paused:
                        time.sleep(SIGNAL_BEFORE_RESUME_SECONDS)
                else:
                    xserver.close_window(window)
                reader.resume()
                game.expect_exit(0, timeout=SETTLE_TIMEOUT)
                reader.wait_end()
        finally:
            if write_end is not None:
                os.close(write_end)
            reader.resume()
        return reader.bytes()[start:]


def check_paused_reader_gets_everything(options, name, nonblocking, ending):
    undisturbed = trace_through_pipe(options, name + "-undisturbed", nonblocking, False, ending)
    paused = trace_through_pipe(options, name + "-paused", nonblocking, True, ending)
    lines = complete_lines(paused)
    print("%s: %d trace lines after start-up with the reader paused, %d undisturbed"
          % (name, len(lines), len(complete_lines(undisturbed))))
    check(paused.endswith(b"\n"), "the trace ends in a partial line")
    tokenize(lines)  # every line well-formed, every run a whole goal line or board
    check(len(lines) >= PAUSED_READER_MOTIONS * 21,
          "only %d trace lines for %d motions" % (len(lines), PAUSED_READER_MOTIONS))
    if paused != undisturbed:
        given, wanted = tokenize(lines), tokenize(complete_lines(undisturbed))
        first = next((i for i, (a, b) in enumerate(zip(given, wanted)) if a != b), min(len(given), len(wanted)))
        raise TestFailure("with the reader paused the trace differs from an undisturbed run: %d tokens instead "
                          "of %d, first difference at token %d: %s instead of %s"
                          % (len(given), len(wanted), first, given[first:first + 3], wanted[first:first + 3]))


def case_nonblocking_pipe(options):
    check_paused_reader_gets_everything(options, "nonblocking-pipe", nonblocking=True, ending="close")


def case_sigterm_paused_reader(options):
    check_paused_reader_gets_everything(options, "sigterm-paused-reader", nonblocking=False, ending="sigterm")


def case_idle_cpu(options):
    with Session(options, "idle") as s:
        size = len(s.game.stdout_bytes())
        cpu_before, run_before = s.game.cpu_seconds(), s.game.run_time_ns()
        time.sleep(IDLE_MEASURE_SECONDS)  # the measurement itself: nothing to poll for
        cpu_used = s.game.cpu_seconds() - cpu_before
        run_after = s.game.run_time_ns()
        if run_before is not None and run_after is not None:
            print("idle for %.0f s: %.3f ms of processor time (schedstat)"
                  % (IDLE_MEASURE_SECONDS, (run_after - run_before) / 1e6))
        print("idle for %.0f s: %.0f ms of utime+stime" % (IDLE_MEASURE_SECONDS, cpu_used * 1000))
        check(cpu_used < IDLE_CPU_LIMIT, "the idle game used %.0f ms of processor time in %.0f s"
              % (cpu_used * 1000, IDLE_MEASURE_SECONDS))
        check(len(s.game.stdout_bytes()) == size, "the idle game drew frames")
        s.close()
        s.game.expect_exit(0)


def case_input_storm(options):
    seed = int(os.environ.get("KALVOR_STORM_SEED", time.time_ns() % 1000000))
    print("input storm seed: %d (set KALVOR_STORM_SEED to repeat it)" % seed)
    rng = random.Random(seed)
    keys = ["s", "q", "Escape", "shift+s", "ctrl+s", "a", "Return", "space", "Up", "BackSpace"]
    with Session(options, "storm") as s:
        geometry = s.xserver.window_geometry(s.window)
        left, top = geometry["Absolute upper-left X"], geometry["Absolute upper-left Y"]
        deadline = time.monotonic() + STORM_SECONDS
        actions = 0
        while time.monotonic() < deadline and actions < STORM_MAX_ACTIONS:
            batch = []
            for _ in range(STORM_BATCH):
                actions += 1
                kind = rng.random()
                if kind < 0.4:
                    # Screen coordinates: xdotool takes a negative number for an option.
                    batch += ["mousemove", left + rng.randint(-60, WINDOW_WIDTH + 60),
                              top + rng.randint(-60, WINDOW_HEIGHT + 60)]
                elif kind < 0.75:
                    batch += ["click", "--delay", "0", rng.randint(1, 7)]
                elif kind < 0.98:
                    batch += ["key", "--delay", "0", rng.choice(keys)]
                else:
                    batch += ["keydown", "s", "sleep", "0.3", "keyup", "s"]
            s.xserver.xdotool(*batch)
        s.game.wait_idle()
        s.close()
        s.game.expect_exit(0)
        data = s.game.stdout_bytes()
        check(data.endswith(b"\n"), "standard output ends in a partial line")
        tokens = tokenize(complete_lines(data))
        print("input storm: %d actions, %d trace tokens, %d painting releases"
              % (actions, len(tokens), sum(t.startswith("p:") for t in tokens)))


class Player:
    """Plays the levels with real input and checks every step on stdout and on screen."""

    def __init__(self, session):
        self.s = session
        self.level = 0
        self.board = [0] * LEVELS[0][0]
        self.hover = (0, 0)
        self.selected = RED
        self.colours_seen = set()
        self.button = 0

    @property
    def goals(self):
        return LEVELS[self.level][1]

    def frame(self):
        return frame_regex(self.board, self.goals)

    def check_screen(self, what, save_as=None):
        level, board, hover, selected = self.level, list(self.board), self.hover, self.selected
        cleared = is_cleared(board, self.goals)
        expect_picture(self.s.xserver, self.s.window,
                       lambda image: level_frame_problems(image, level, board, hover, selected, cleared),
                       what, save_as)
        if not cleared:
            side = board_side(len(board))
            self.colours_seen.update(value for i, value in enumerate(board)
                                     if not (abs(hover[1] - i // side) < 2 and abs(hover[0] - i % side) < 2))

    def release_button(self):
        # Every button paints and advances alike: take turns among the three.
        self.button = self.button % 3 + 1
        return ["click", self.button]

    def stroke(self, hover, colour):
        """Moves the brush, turns the wheel to the colour and releases a button, in one go."""
        order = [RED, GREEN, BLUE]
        steps = order.index(colour) - order.index(self.selected)
        wheel = ["click", 4 if steps > 0 else 5] * abs(steps)
        before = self.frame()
        self.s.xserver.xdotool("mousemove", "--window", self.s.window, pointer_coordinate(hover[0]),
                               pointer_coordinate(hover[1]), *wheel, *self.release_button())
        self.hover, self.selected = hover, colour
        self.board = paint(self.board, self.hover, self.selected)
        # Motion and wheel events redraw the unchanged counters; the release paints.
        self.s.trace.expect("(?:%s)*%s(?:%s)+" % (before, paint_regex(self.board), self.frame()),
                            "painting level %d at %s in colour %d" % (self.level, hover, colour))

    def press_key(self, key):
        before = self.frame()
        self.s.xserver.xdotool("key", key)
        self.board = [0] * len(self.board)
        self.s.trace.expect("(?:%s)*(?:%s)+" % (before, self.frame()), "pressing %s" % key)

    def advance(self):
        cleared = self.frame()
        self.s.xserver.xdotool(*self.release_button())
        self.level += 1
        if self.level < len(LEVELS):
            self.board = [0] * LEVELS[self.level][0]
            self.s.trace.expect("(?:%s)*(?:%s)+" % (cleared, self.frame()), "advancing to level %d" % self.level)
        else:
            # The final screen prints nothing: wait for its picture, then take the
            # cleared frames drawn before it (the button press redraws once).
            expect_picture(self.s.xserver, self.s.window, final_screen_problems, "the final screen",
                           self.s.artifact("final-screen"))
            self.s.trace.expect("(?:%s)*" % cleared, "advancing past the last level")


def case_play_through(options):
    solutions = load_solutions()
    with Session(options, "play") as s:
        p = Player(s)
        s.trace.expect("(?:%s)+" % p.frame(), "start-up")
        p.check_screen("the first frame", s.artifact("first-frame"))
        for level in range(len(LEVELS)):
            strokes = solutions[level]
            check(strokes, "no solution for level %d" % level)
            for number, (hover, colour) in enumerate(strokes):
                p.stroke(hover, colour)
                last = number == len(strokes) - 1
                check(is_cleared(p.board, p.goals) == last,
                      "level %d: the known solution clears after stroke %d of %d" % (level, number + 1, len(strokes)))
                name = None
                if level == 0 and last:
                    name = s.artifact("cleared-frame")
                elif level == 4 and number == len(strokes) - 2:
                    name = s.artifact("painted-frame")
                p.check_screen("level %d after stroke %d" % (level, number + 1), name)
                if level == 0 and number == 0:
                    # s empties the board; the stroke is then painted again.
                    p.press_key("s")
                    p.check_screen("level 0 after s")
                    p.stroke(hover, colour)
            if level == 3:
                # Shift+s on a cleared level empties it too, and the level is played again.
                p.press_key("shift+s")
                p.check_screen("level 3 emptied after being cleared")
                for hover, colour in strokes:
                    p.stroke(hover, colour)
                check(is_cleared(p.board, p.goals), "level 3 is not cleared again")
            p.advance()
            if p.level < len(LEVELS):
                p.check_screen("the first frame of level %d" % p.level)
        missing = set(range(1, 8)) - p.colours_seen
        check(not missing, "palette colours never checked on an undimmed cell: %s" % sorted(missing))
        # The final screen ignores everything but quit, and prints nothing.
        s.xserver.xdotool("mousemove", "--window", s.window, 200, 200, "click", "1", "click", "4", "key", "s",
                          "click", "3")
        s.trace.expect_nothing_new("input on the final screen")
        expect_picture(s.xserver, s.window, final_screen_problems, "the final screen after input")
        s.close()
        s.game.expect_exit(0)
        s.trace.expect_nothing_new("closing the window on the final screen")
        check_first_frame_lines(s.game.stdout_bytes())


CASES = {
    "close_window": case_close_window,
    "sigterm": lambda options: case_signal(options, signal.SIGTERM),
    "sigint": lambda options: case_signal(options, signal.SIGINT),
    "no_display": case_no_display,
    "missing_fonts": case_missing_fonts,
    "closed_pipe": case_closed_pipe,
    "closed_stdout": case_closed_stdout,
    "closed_streams_no_display": case_closed_streams_no_display,
    "wait_failure": case_wait_failure,
    "nonblocking_pipe": case_nonblocking_pipe,
    "sigterm_paused_reader": case_sigterm_paused_reader,
    "idle_cpu": case_idle_cpu,
    "input_storm": case_input_storm,
    "play_through": case_play_through,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--kalvor", required=True, help="the built game")
    parser.add_argument("--build-dir", required=True, help="the directory holding the fonts")
    parser.add_argument("--artifacts", required=True, help="where screenshots go")
    parser.add_argument("--failing-wait", required=True, help="a library whose SDL_WaitEvent always fails")
    options = parser.parse_args()
    options.kalvor = os.path.abspath(options.kalvor)
    options.failing_wait = os.path.abspath(options.failing_wait)
    install_termination_handlers()
    try:
        CASES[options.case](options)
    except TestFailure as failure:
        print("FAILED: %s" % failure)
        return 1
    print("PASSED: %s" % options.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
