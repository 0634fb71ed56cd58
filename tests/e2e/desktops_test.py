"""The game on the desktops players run, each started here from its own packages, with real
pointer input and the screen read from the desktop's own pixels:

- xfwm4 and openbox, window managers on Xvfb, the game an X client;
- KWin and weston, Wayland compositors shown in a window of an Xvfb (their windowed backends, the
  only ones of theirs that take a pointer without a device), the game a native Wayland client.

On each the player goes from the title screen through the options screen to a board twice: with
Hide Desktop on, the options screen and the board are seen on the backdrop's blue over the whole
screen, centred, with the clicks reaching them; with it cleared, they stand on the desktop. Every
window of the game is named "Brinemark" to the desktop (and, on Wayland, carries the menu entry's
name as its app id), and the game is one entry in the desktop's list of windows.

On KWin at scale 2 (kwin-scale-2) the title screen is drawn sharp: as the program draws it at twice
its size, not as its drawing at its own size enlarged.

usage: desktops_test.py DESKTOP BRINEMARK_PROGRAM BUILD_TREE [SCREENSHOT_FOLDER]
       DESKTOP is xfwm4, openbox, kwin, kwin-scale-2 or weston"""

import os
import re
import shutil
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_BLUE, BOARD_EXIT, BOARD_SIZE, GAME_NAME, NAVY, OPTIONS_HIDE_DESKTOP,
                         OPTIONS_TWO_PLAYERS, SCREEN_H, SCREEN_W, SKIP, TITLE_OK, TITLE_SIZE, Failure,
                         Screenshot, Session, centre, check, click, main, near, scratch_working_directory, screen_in,
                         wait_for)

DISPLAY = (SCREEN_W, SCREEN_H)
APP_ID = "org.example.Brinemark"
MARGIN = 20


def box_of(shot, colour):
    """(x, y, width, height) bounding the pixels of exactly that colour, or None."""
    target, stride = bytes(colour), 3 * shot.width
    left, right, top, bottom = shot.width, -1, None, None
    for y in range(shot.height):
        row = shot.pixels[y * stride:(y + 1) * stride]
        first = row.find(target)
        while first != -1 and first % 3:
            first = row.find(target, first + 1)
        if first == -1:
            continue
        last = row.rfind(target)
        while last > 0 and last % 3:
            last = row.rfind(target, 0, last + 2)
        left, right = min(left, first // 3), max(right, last // 3)
        top = y if top is None else top
        bottom = y
    return None if top is None else (left, top, right - left + 1, bottom - top + 1)


def on_backdrop(shot):
    return all(near(shot.pixel(x, y), BACKDROP_BLUE, 2)
               for x, y in ((0, 0), (SCREEN_W - 1, 0), (0, SCREEN_H - 1), (SCREEN_W - 1, SCREEN_H - 1)))


class XDesktop:
    """A window manager on Xvfb."""

    def __init__(self, session, manager):
        self.session = session
        session.start_xvfb("%dx%dx24" % DISPLAY)
        command = {"xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
                   "openbox": ["openbox", "--sm-disable"]}[manager]
        session.start(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(manager, lambda: "window id" in session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout)
        # An X session, with no platform chosen.
        self.env = dict(session.env, XDG_SESSION_TYPE="x11")
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)

    def start_game(self, program, folder, log):
        self.game = self.session.start_program([program], log, cwd=folder, env=self.env)
        return self.game.pid

    def click(self, point):
        click(self.session, point)

    def shot(self):
        return Screenshot(self.session, *DISPLAY)

    def windows(self):
        """{window: name} of the game's mapped windows."""
        found = self.session.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid)]).stdout.split()
        return {w: self.session.run(["xdotool", "getwindowname", w]).stdout.rstrip("\n") for w in found}

    def in_taskbar(self, window):
        """Whether a taskbar lists the window, by the desktop's window conventions: one the window
        manager manages, of the normal type, belonging to no other window, not asking to be left out."""
        managed = self.session.run(["xprop", "-root", "_NET_CLIENT_LIST"]).stdout
        if "%#x" % int(window) not in re.findall(r"0x[0-9a-f]+", managed):
            return False
        hints = self.session.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                  "WM_TRANSIENT_FOR"]).stdout
        return ("SKIP_TASKBAR" not in hints and "window id" not in hints and
                ("_NET_WM_WINDOW_TYPE_NORMAL" in hints or "_NET_WM_WINDOW_TYPE:  not found" in hints))

    def names_wrong(self):
        windows = self.windows()
        if not windows or any(name != GAME_NAME for name in windows.values()):
            return "the game's windows: %s" % windows
        entries = [w for w in windows if self.in_taskbar(w)]
        if len(entries) != 1:
            return "the game has %d taskbar entries: %s of %s" % (len(entries), entries, windows)
        return None


class NestedCompositor:
    """A Wayland compositor shown in a window of its own on an Xvfb, where xdotool's pointer reaches it."""

    def __init__(self, session, scale=1):
        self.session, self.scale = session, scale
        self.output = (SCREEN_W * scale, SCREEN_H * scale)
        # Room beside the compositor's window, for the pointer to enter it from.
        self.host = session.start_xvfb("%dx%dx24" % (self.output[0] + MARGIN, self.output[1] + MARGIN))
        self.socket = "wayland-brinemark-%d" % os.getpid()
        self.entered = False

    def wait_for_socket(self):
        path = os.path.join(self.session.runtime_dir, self.socket)
        wait_for("the compositor's socket", lambda: os.path.exists(path), timeout=20)
        wait_for("the compositor's window", lambda: self.session.run(
            ["xdotool", "search", "--onlyvisible", "--name", ""]).stdout.split())

    def shot(self):
        """The compositor's output, as its window shows it."""
        raw = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+0+0" % self.output, "-depth", "8", "rgb:-"],
                             env=self.session.env, capture_output=True, timeout=20, check=True).stdout
        return screenshot_of(raw, self.output)

    def click(self, point):
        x, y = point
        if not self.entered:
            self.session.run(["xdotool", "mousemove", str(SCREEN_W + MARGIN // 2), str(SCREEN_H + MARGIN // 2)])
            time.sleep(0.1)
            self.entered = True
        # The compositor takes in where the pointer has gone before the button goes down.
        self.session.run(["xdotool", "mousemove", str(x + 1), str(y)])
        time.sleep(0.1)
        self.session.run(["xdotool", "mousemove", str(x), str(y)])
        time.sleep(0.1)
        self.session.run(["xdotool", "click", "1"])


class KWin(NestedCompositor):
    def __init__(self, session, scale=1):
        super().__init__(session, scale)
        session.start_session_bus()
        # The packaged binary carries a file capability that a container may refuse; a copy has none.
        self.kwin = os.path.join(session.folder("bin"), "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), self.kwin)
        self.log = open(os.path.join(session.root, "kwin.log"), "w")

    def start_game(self, program, folder, log):
        # KWin starts the game as a session starts a program: WAYLAND_DISPLAY and, for XWayland,
        # DISPLAY set, and no platform chosen.
        env = dict(self.session.env, KWIN_COMPOSE="Q", QT_LOGGING_RULES="kwin_scripting=true",
                   XDG_SESSION_TYPE="wayland")
        env.pop("QT_QPA_PLATFORM", None)
        self.compositor = self.session.start(
            [self.kwin, "--x11-display", self.host, "--socket", self.socket, "--xwayland", "--no-lockscreen",
             "--width", str(SCREEN_W), "--height", str(SCREEN_H), "--scale", str(self.scale), program],
            cwd=folder, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.wait_for_socket()
        # KWin starts it detached: it is found by the compositor it talks to.
        games = wait_for("the game", lambda: [pid for pid in os.listdir("/proc") if pid.isdigit() and
                                              started_in(pid, "brinemark", "WAYLAND_DISPLAY=" + self.socket)])
        check(len(games) == 1, "%d games started" % len(games))
        self.game = int(games[0])
        return self.game

    def windows(self):
        """[(caption, desktop file name, listed in the taskbar)] of the game's windows, as KWin has them."""
        script = os.path.join(self.session.root, "windows.js")
        with open(script, "w") as out:
            out.write('workspace.clientList().forEach(function (w) { if (w.pid == %d) print("WINDOW|" + '
                      'w.caption + "|" + w.desktopFileName + "|" + !w.skipTaskbar); });\n' % self.game)
        self.log.flush()
        before = os.path.getsize(self.log.name)
        loaded = self.session.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                                   "org.kde.kwin.Scripting.loadScript", "string:" + script, "string:brinemark"])
        check(loaded.returncode == 0, "KWin would not load a script: %s" % loaded.stderr)
        number = loaded.stdout.split()[-1]
        self.session.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                          "/" + number, "org.kde.kwin.Script.run"])
        time.sleep(0.3)
        self.session.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                          "org.kde.kwin.Scripting.unloadScript", "string:brinemark"])
        with open(self.log.name) as written:
            written.seek(before)
            return [tuple(line.split("WINDOW|", 1)[1].rstrip("\n").split("|")) for line in written if "WINDOW|" in line]

    def names_wrong(self):
        windows = self.windows()
        # KWin numbers a window named as another of the same program still open as it appears
        # (the title screen, going as the options screen comes).
        if not windows or any(not re.fullmatch(GAME_NAME + r"( <\d+>)?", w[0]) or w[1] != APP_ID for w in windows):
            return "the game's windows: %s" % windows
        if [w[2] for w in windows].count("true") != 1:
            return "the game's taskbar entries: %s" % windows
        return None


class Weston(NestedCompositor):
    def __init__(self, session):
        super().__init__(session)
        # No panel, whose launcher a stray click would start.
        config = os.path.join(session.root, "weston.ini")
        with open(config, "w") as out:
            out.write("[shell]\npanel-position=none\n")
        self.compositor = session.start(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + self.socket, "--idle-time=0",
             "--width=%d" % SCREEN_W, "--height=%d" % SCREEN_H, "--config=" + config, "--debug"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for_socket()

    def start_game(self, program, folder, log):
        self.log = log
        env = dict(self.session.env, WAYLAND_DISPLAY=self.socket, XDG_SESSION_TYPE="wayland", WAYLAND_DEBUG="client")
        for name in ("DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
        return self.session.start_program([program], log, cwd=folder, env=env).pid

    def shot(self):
        """The compositor's own screenshot of its output."""
        folder = self.session.folder("screenshots")
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        done = self.session.run(["weston-screenshooter"], cwd=folder,
                                env=dict(self.session.env, WAYLAND_DISPLAY=self.socket))
        check(done.returncode == 0, "weston-screenshooter: %s" % done.stderr)
        taken = os.listdir(folder)
        check(len(taken) == 1, "weston-screenshooter wrote %s" % taken)
        raw = subprocess.run(["convert", os.path.join(folder, taken[0]), "-depth", "8", "rgb:-"],
                             capture_output=True, timeout=20, check=True).stdout
        return screenshot_of(raw)

    def names_wrong(self):
        """What the game asked of the compositor for its windows, read from its protocol log."""
        self.log.flush()
        with open(self.log.name, errors="replace") as written:
            sent = written.read()
        titles = re.findall(r'xdg_toplevel@\d+\.set_title\("([^"]*)"\)', sent)
        app_ids = re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', sent)
        if not titles or set(titles) != {GAME_NAME}:
            return "the windows' titles: %s" % titles
        if not app_ids or set(app_ids) != {APP_ID}:
            return "the windows' app ids: %s" % app_ids
        return None


def screenshot_of(raw, size=DISPLAY):
    check(len(raw) == size[0] * size[1] * 3, "the screenshot has %d bytes" % len(raw))
    shot = Screenshot.__new__(Screenshot)
    shot.pixels, shot.width, shot.height = raw, size[0], size[1]
    return shot


def title_drawn(shot, size):
    """The title screen's pixels, row by row, once a screenshot shows it whole at that size."""
    found = box_of(shot, NAVY)
    if not found or found[2:] != size:
        return None
    left, top, width, height = found
    stride = 3 * shot.width
    return [shot.pixels[(top + y) * stride + 3 * left:(top + y) * stride + 3 * (left + width)] for y in range(height)]


def alike(rows, others, tolerance=24):
    """The fraction of pixels of two drawings that differ by no more than the tolerance."""
    same = total = 0
    for row, other in zip(rows, others):
        for i in range(0, len(row), 3):
            total += 1
            same += all(abs(row[i + k] - other[i + k]) <= tolerance for k in range(3))
    return same / total


def upscaled(rows):
    """A drawing at half the size, each of its pixels made four: what a 1x window looks like
    on a display scaled by 2."""
    out = []
    for y in range(0, len(rows) - 1, 2):
        row = bytearray()
        for i in range(0, len(rows[y]) - 3, 6):
            pixel = bytes((rows[y][i + k] + rows[y][i + 3 + k] + rows[y + 1][i + k] + rows[y + 1][i + 3 + k]) // 4
                          for k in range(3))
            row += pixel * 2
        out += [bytes(row), bytes(row)]
    return out


def sharp_at_double_scale(program, build_tree, shots):
    """On KWin at scale 2 the title screen is drawn at twice the size, as the same program
    draws it on X told to double its scale, and not as a drawing at its own size enlarged."""
    size = (TITLE_SIZE[0] * 2, TITLE_SIZE[1] * 2)
    large = (SCREEN_W * 2, SCREEN_H * 2)
    with Session() as session:
        session.start_xvfb("%dx%dx24" % large)
        log = open(os.path.join(session.root, "program.log"), "w")
        session.start_program([program], log, cwd=scratch_working_directory(session, build_tree),
                              env=dict(session.env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="2"))
        drawn = wait_for("the title screen drawn at twice its size",
                         lambda: title_drawn(Screenshot(session, *large), size), timeout=15, interval=0.2)
    with Session() as session:
        kwin = KWin(session, scale=2)
        log = open(os.path.join(session.root, "program.log"), "w")
        pid = kwin.start_game(program, scratch_working_directory(session, build_tree), log)
        last = [None]

        def seen():
            last[0] = kwin.shot()
            return title_drawn(last[0], size)
        shown = wait_for("the title screen on KWin at scale 2", seen, timeout=20, interval=0.2)
        if shots:
            last[0].save_png(session, os.path.join(shots, "the_title_screen_at_scale_2.png"))
        native = "libqwayland" in open("/proc/%d/maps" % pid).read()
    sharp, enlarged = alike(shown, drawn), alike(shown, upscaled(drawn))
    print("pixels alike: %.3f with the drawing at twice the size, %.3f with one at its own size enlarged"
          % (sharp, enlarged))
    check(sharp > 0.98 and enlarged < sharp - 0.01, "the title at scale 2 looks enlarged: %.3f alike, %.3f"
          % (sharp, enlarged))
    check(native, "the game is not a Wayland client")


def started_in(pid, name, variable):
    """Whether the process has that name and that variable in its environment."""
    try:
        with open("/proc/%s/comm" % pid) as comm, open("/proc/%s/environ" % pid, "rb") as environ:
            return comm.read().strip() == name and variable.encode() in environ.read().split(b"\0")
    except OSError:
        return False


class Walk:
    def __init__(self, desktop, shots):
        self.desktop, self.shots = desktop, shots

    def check_names(self, what):
        """The names a desktop shows, once it has taken in a new window."""
        wrong = [None]

        def probe():
            wrong[0] = self.desktop.names_wrong()
            return wrong[0] is None
        try:
            wait_for("the names", probe, timeout=5, interval=0.3)
        except Failure:
            raise Failure("%s: %s" % (what, wrong[0]))

    def wait_screen(self, what, colour, size, backdrop):
        """The screen's shape once a screenshot shows it whole, on the backdrop or off it."""
        last = [None]

        def probe():
            shot = last[0] = self.desktop.shot()
            found = box_of(shot, colour)
            if not found or abs(found[2] - size[0]) > 1 or abs(found[3] - size[1]) > 1 or on_backdrop(shot) != backdrop:
                return None
            if backdrop and found[:2] != screen_in((0, 0) + DISPLAY, size)[:2]:
                return None
            return shot, found
        try:
            shot, found = wait_for(what, probe, timeout=15, interval=0.2)
        except Failure:
            if self.shots and last[0]:
                name = "not " + re.sub(r"\W+", "_", what) + ".png"
                last[0].save_png(self.desktop.session, os.path.join(self.shots, name))
            raise
        if self.shots:
            shot.save_png(self.desktop.session, os.path.join(self.shots, re.sub(r"\W+", "_", what) + ".png"))
        return found[:2]

    def title(self):
        origin = self.wait_screen("the title screen", NAVY, TITLE_SIZE, False)
        self.check_names("the title screen")
        time.sleep(0.3)  # a window manager may still be placing the window
        self.desktop.click(centre(TITLE_OK, origin))
        origin = self.wait_screen("the options screen on the backdrop", NAVY, TITLE_SIZE, True)
        self.check_names("the options screen")
        return origin


def test():
    desktop_name, program, build_tree = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    shots = os.path.join(os.path.abspath(sys.argv[4]), desktop_name) if len(sys.argv) > 4 else None
    needs = {"xfwm4": "xfwm4", "openbox": "openbox", "kwin": "kwin_wayland", "kwin-scale-2": "kwin_wayland",
             "weston": "weston"}[desktop_name]
    if not shutil.which(needs):
        print("skipped: %s is not installed (scripts/install-deps --tests installs it)" % needs)
        return SKIP
    if shots:
        os.makedirs(shots, exist_ok=True)
    if desktop_name == "kwin-scale-2":
        return sharp_at_double_scale(program, build_tree, shots)
    with Session() as session:
        if desktop_name in ("xfwm4", "openbox"):
            desktop = XDesktop(session, desktop_name)
        else:
            desktop = {"kwin": KWin, "weston": Weston}[desktop_name](session)
        log = open(os.path.join(session.root, "program.log"), "w")
        folder = scratch_working_directory(session, build_tree)
        try:
            pid = desktop.start_game(program, folder, log)
            walk = Walk(desktop, shots)
            wayland = desktop_name in ("kwin", "weston")

            origin = walk.title()
            mapped = wait_for("the game's libraries", lambda: open("/proc/%d/maps" % pid).read())
            check(("libqwayland" in mapped) == wayland, "the game %s a Wayland client"
                  % ("is not" if wayland else "is"))
            desktop.click(centre(OPTIONS_HIDE_DESKTOP, origin))
            origin = walk.wait_screen("the options screen on the desktop", NAVY, TITLE_SIZE, False)
            desktop.click(centre(OPTIONS_TWO_PLAYERS, origin))
            origin = walk.wait_screen("the board on the desktop", BOARD_BLUE, BOARD_SIZE, False)
            walk.check_names("the board")
            desktop.click(centre(BOARD_EXIT, origin))

            origin = walk.title()
            desktop.click(centre(OPTIONS_TWO_PLAYERS, origin))
            walk.wait_screen("the board on the backdrop", BOARD_BLUE, BOARD_SIZE, True)
            walk.check_names("the board on the backdrop")
        except Failure:
            log.flush()
            print(open(log.name, errors="replace").read()[-3000:], file=sys.stderr)
            raise


if __name__ == "__main__":
    main(test)
