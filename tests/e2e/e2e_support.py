"""What the end-to-end tests share: scratch folders, child processes that are always ended,
an Xvfb display of their own, screenshots read as RGB pixels, and the game played on it."""

import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest SKIP_RETURN_CODE


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """A scratch folder and the processes started in it; everything ends with the session."""

    def __init__(self):
        # A sound server may still be removing its sockets as the session ends.
        self._tmp = tempfile.TemporaryDirectory(prefix="brinemark-e2e-", ignore_cleanup_errors=True)
        self.root = self._tmp.name
        self.runtime_dir = os.path.join(self.root, "runtime")
        os.mkdir(self.runtime_dir, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir, HOME=self.root)
        self._children = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for child in reversed(self._children):
            stop(child)
        self._tmp.cleanup()
        return False

    def folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def start(self, args, **kwargs):
        kwargs.setdefault("env", self.env)
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        child = subprocess.Popen(args, start_new_session=True, **kwargs)
        self._children.append(child)
        return child

    def start_program(self, args, log, **kwargs):
        """Starts a program on this session's display, its output in the open file log."""
        return self.start(args, stdout=log, stderr=subprocess.STDOUT, **kwargs)

    def run(self, args, timeout=30, **kwargs):
        kwargs.setdefault("env", self.env)
        return subprocess.run(args, timeout=timeout, capture_output=True, text=True, **kwargs)

    def start_xvfb(self, size="1024x768x24"):
        """An Xvfb on a display of its own, ready for clients; returns ":N".

        The number is drawn from a wide range, not the lowest free one: a server that has just
        ended may still be removing its socket. The server never resets: by default an X server
        resets when its last client leaves and drops every connection made while it does, so a
        program started just as a short-lived client (xdotool, xdpyinfo) left would fail to
        connect."""
        for _ in range(20):
            number = random.randrange(100, 30000)
            if os.path.exists("/tmp/.X%d-lock" % number):
                continue
            read_end, write_end = os.pipe()
            server = self.start(["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0", size,
                                 "-nolisten", "tcp", "-noreset"],
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as announcement:
                ready = announcement.readline().strip()
            if ready == str(number) and server.poll() is None:
                display = ":%d" % number
                self.env["DISPLAY"] = display
                self.display_server = server
                return display
            stop(server)
        raise Failure("Xvfb did not start")


    def start_session_bus(self):
        """A D-Bus session bus of this session's own and, on it, the accessibility bus, up before
        any program that is to be read, as a desktop session has it."""
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.start([ACCESSIBILITY_BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        wait_for("the accessibility bus", lambda: self.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"]).returncode == 0)

    def accessible_names(self, application="Brinemark"):
        """The names a screen reader finds in the running application, read over AT-SPI."""
        result = self.run([SYSTEM_PYTHON, NAMES_READER, application], timeout=20)
        check(result.returncode == 0, "the accessibility bus could not be read: " + result.stderr)
        return {name for _, name in json.loads(result.stdout)}


ACCESSIBILITY_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The accessibility bindings (python3-pyatspi) come with Debian's own Python.
SYSTEM_PYTHON = "/usr/bin/python3"
NAMES_READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "accessible_names.py")
# What a program needs in its environment to be read by a screen reader.
ACCESSIBLE = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def can_read_accessible_names():
    return subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"], capture_output=True).returncode == 0


def stop(child, grace=3.0):
    """Ends a child and everything it started."""
    if child.poll() is not None:
        return
    try:
        os.killpg(child.pid, signal.SIGTERM)
        child.wait(grace)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(child.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        child.wait()


def wait_for(what, probe, timeout=10.0, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(interval)


class Screenshot:
    """The whole X screen as RGB pixels."""

    def __init__(self, session, width, height):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=session.env,
                             capture_output=True, timeout=20, check=True).stdout
        check(len(raw) == width * height * 3, "screenshot has %d bytes, not %dx%d RGB" % (len(raw), width, height))
        self.pixels, self.width, self.height = raw, width, height

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def count(self, left, top, width, height, matches):
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if matches(self.pixel(x, y)))

    def save_png(self, session, path):
        subprocess.run(["convert", "-size", "%dx%d" % (self.width, self.height), "-depth", "8", "rgb:-", path],
                       input=self.pixels, env=session.env, timeout=20, check=True)


# The game's windows on a test's screen. The controls stand in twips inside their windows
# (Left, Top, Width, Height), as the build wrote the screens' layout (BRINEMARK_LAYOUT, the
# build tree's layout.json).
SCREEN_W, SCREEN_H = 1024, 768
with open(os.environ["BRINEMARK_LAYOUT"]) as layout_file:
    LAYOUT = json.load(layout_file, parse_float=lambda text: int(float(text)))
TWIPS_PER_PIXEL = LAYOUT["twipsPerPixel"]
HUMAN_BOARD, COMPUTER_BOARD = LAYOUT["humanBoard"], LAYOUT["computerBoard"]
TITLE_OK = tuple(LAYOUT["title"]["okButton"])
TITLE_RESTART = tuple(LAYOUT["title"]["restartButton"])
TITLE_EXIT = tuple(LAYOUT["title"]["exitButton"])
PLAYER_BUTTONS = [tuple(box) for box in LAYOUT["options"]["playerButtons"]]
OPTIONS_TWO_PLAYERS = PLAYER_BUTTONS[1]
OPTIONS_HIDE_DESKTOP = (720, 3240, 1935, 375)
OPTIONS_RULES = (720, 1920, 1935, 435)
RULES_NEXT = (10080, 8520, 1815, 375)
RULES_DOCUMENT = (120, 8520, 4275, 375)
TITLE_SIZE = tuple(twips // TWIPS_PER_PIXEL for twips in LAYOUT["title"]["size"])
BOARD_SIZE = tuple(twips // TWIPS_PER_PIXEL for twips in HUMAN_BOARD["size"])
# Every window of the game is named so; the screens draw their own captions.
GAME_NAME = "Brinemark"
BOARD_EXIT = tuple(HUMAN_BOARD["exitButton"])
THROW_BUTTON = tuple(HUMAN_BOARD["throwButton"])
TURN_BANNER = tuple(HUMAN_BOARD["turnBanner"])


# Colours the tests look for on the screen.
NAVY = (0, 0, 128)  # the title screen's panel
BOARD_BLUE = (41, 65, 137)
BACKDROP_BLUE = (49, 135, 215)
ORANGE = (255, 128, 0)
MAGENTA = (255, 0, 255)


def in_pixels(box, origin, inset=0):
    """A box in twips inside a window at origin, as screen pixels, shrunk by inset on each side."""
    left, top, width, height = (v // TWIPS_PER_PIXEL for v in box)
    return (origin[0] + left + inset, origin[1] + top + inset, width - 2 * inset, height - 2 * inset)


def centre(box, origin):
    left, top, width, height = in_pixels(box, origin)
    return left + width // 2, top + height // 2


def near(colour, target, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def is_orange(colour):
    return near(colour, ORANGE, 12)


def is_black(colour):
    return max(colour) < 48


def windows_inside_named_ones(session):
    """Ids of the windows inside a named window: parts of a program's window, not windows of
    their own. A window manager's frames have no name."""
    inside, named_at = set(), []  # the indents of the named windows above the line read
    for line in session.run(["xwininfo", "-root", "-tree"]).stdout.splitlines():
        words = line.split()
        if not words or not words[0].startswith("0x"):
            continue
        indent = len(line) - len(line.lstrip())
        named_at = [level for level in named_at if level < indent]
        if named_at:
            inside.add(int(words[0], 16))
        if not words[1].startswith("(has"):
            named_at.append(indent)
    return inside


def mapped_windows(session):
    """[(window id, name, (x, y, width, height))] of every mapped window but the root and those
    inside another."""
    root = session.run(["xwininfo", "-root"]).stdout.split("Window id:")[1].split()[0]
    found = session.run(["xdotool", "search", "--onlyvisible", "--name", ""]).stdout.split()
    inside = windows_inside_named_ones(session)
    windows = []
    for window in found:
        if int(window) == int(root, 16) or int(window) in inside:
            continue
        name = session.run(["xdotool", "getwindowname", window]).stdout.rstrip("\n")
        shape = session.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout
        values = dict(line.split("=", 1) for line in shape.split() if "=" in line)
        if {"X", "Y", "WIDTH", "HEIGHT"} <= values.keys():
            windows.append((window, name, tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))))
    return windows


def visible_windows(session, name):
    """{window id: (x, y, width, height)} of the mapped windows with exactly this title."""
    return {window: shape for window, title, shape in mapped_windows(session) if title == name}


def screen_in(shape, size, display=(SCREEN_W, SCREEN_H)):
    """Where a screen of size stands in a window of shape: the window itself, or on the backdrop,
    where the window fills the display, centred on it (as every screen is placed)."""
    if shape[:2] == (0, 0) and shape[2:] == display and size != display:
        return (display[0] // 2 - size[0] // 2, display[1] // 2 - size[1] // 2) + tuple(size)
    return shape


def on_backdrop(shape, display=(SCREEN_W, SCREEN_H)):
    return shape == (0, 0) + tuple(display)


def one_window(session, name=GAME_NAME, unlike=(), size=None, display=(SCREEN_W, SCREEN_H)):
    """(id, (x, y, width, height)) of the single visible window of that title, showing a screen of
    that size when given (a window of that size, or one on the backdrop), that is none of unlike;
    or None. The shape is the screen's, inside its window."""
    windows = {w: g if size is None else screen_in(g, size, display)
               for w, g in visible_windows(session, name).items()
               if w not in unlike and (size is None or g[2:] == tuple(size) or on_backdrop(g, display))}
    return next(iter(windows.items())) if len(windows) == 1 else None


def painted_with(session, point, colour):
    """A probe for wait_for: a screenshot once the pixel at point has that colour."""
    def probe():
        shot = Screenshot(session, SCREEN_W, SCREEN_H)
        return shot if near(shot.pixel(*point), colour, 2) else None
    return probe


def scratch_working_directory(session, build_tree):
    """The program's working directory: the build tree's assets, when they exist, by symlink."""
    folder = session.folder("play")
    for asset in ("Images", "wav"):
        source = os.path.join(build_tree, asset)
        if os.path.isdir(source):
            os.symlink(source, os.path.join(folder, asset))
    return folder


class Game:
    """The program in a scratch folder on its own X display."""

    def __init__(self, session, program, build_tree, wrapper=()):
        self.session = session
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        self.folder = scratch_working_directory(session, build_tree)
        self.log = open(os.path.join(session.root, "program.log"), "w")
        self.process = session.start_program([*wrapper, program], self.log, cwd=self.folder,
                                             env=dict(session.env, QT_QPA_PLATFORM="xcb"))
        self.title_window = None

    def shot(self):
        return Screenshot(self.session, SCREEN_W, SCREEN_H)

    def click(self, box, origin):
        x, y = centre(box, origin)
        self.session.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def title(self):
        """The title screen's origin, once it is painted."""
        def shown():
            windows = visible_windows(self.session, GAME_NAME)
            for window, shape in windows.items():
                shape = screen_in(shape, TITLE_SIZE)
                if shape[2:] == TITLE_SIZE and near(self.shot().pixel(shape[0] + 4, shape[1] + 4), NAVY, 2):
                    self.title_window = window
                    return shape[:2]
            return None
        return wait_for("the title screen", shown)

    def options(self):
        _, (left, top, _, _) = wait_for("the options screen",
                                        lambda: one_window(self.session, size=TITLE_SIZE, unlike=(self.title_window,)))
        first = in_pixels(PLAYER_BUTTONS[0], (left, top))
        wait_for("the options screen to be painted", painted_with(self.session, (first[0] + 3, first[1] + 3), (0, 0, 0)))
        return left, top

    def board(self):
        def found():
            boards = [screen_in(shape, BOARD_SIZE) for shape in visible_windows(self.session, GAME_NAME).values()]
            boards = [shape for shape in boards if shape[2:] == BOARD_SIZE]
            return boards[0][:2] if len(boards) == 1 else None
        origin = wait_for("the board", found)
        wait_for("the board to be painted", painted_with(self.session, (origin[0] + 400, origin[1] + 580), BOARD_BLUE))
        return origin

    def banner_colour(self, origin):
        shot = self.shot()
        box = in_pixels(TURN_BANNER, origin)
        counts = {name: shot.count(*box, lambda c, colour=colour: near(c, colour, 12))
                  for name, colour in (("orange", ORANGE), ("magenta", MAGENTA))}
        return max(counts, key=counts.get) if max(counts.values()) > 100 else None

    def covered(self, box, origin, colour, shot=None):
        """Whether a die of that colour fills the box (the inside of a square)."""
        shot = shot or self.shot()
        inside = in_pixels(box, origin, inset=3)
        return shot.count(*inside, lambda c: near(c, colour, 12)) > inside[2] * inside[3] // 2

    def drag(self, start, end, steps=12):
        run = self.session.run
        run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
        for step in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * step // steps
            y = start[1] + (end[1] - start[1]) * step // steps
            run(["xdotool", "mousemove", str(x), str(y)])
        run(["xdotool", "mouseup", "1"])

    def saved_game(self):
        path = os.path.join(self.folder, "lastgame.inf")
        return open(path, "rb").read() if os.path.exists(path) else None

    def fail_log(self):
        self.log.flush()
        return open(self.log.name).read()


def start_audio_server(session):
    """A PulseAudio of the session's own with a null sink, test_sink; False when it does not start."""
    started = session.run(["pulseaudio", "--daemonize=yes", "-n", "--exit-idle-time=-1", "--system=false",
                           "--load=module-native-protocol-unix",
                           "--load=module-null-sink sink_name=test_sink"])
    if started.returncode != 0:
        return False
    for _ in range(50):
        if session.run(["pactl", "info"]).returncode == 0:
            return True
        time.sleep(0.1)
    return False


def audio_server_pid(session):
    with open(os.path.join(session.env["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
        return int(f.read())


def stop_audio_server(session):
    session.run(["pulseaudio", "--kill"])


def click(session, point):
    session.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"])


def main(test):
    """Runs test(); a Failure fails the test with its message."""
    try:
        sys.exit(test() or 0)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
