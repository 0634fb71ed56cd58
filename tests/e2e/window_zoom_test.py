"""Windows at any size, under Xvfb with a window manager (openbox) and real X input: the board,
resized to 1.5 times its size by a drag of its frame's corner, keeps its layout (read from the
screen's pixels) and its shape; a die dragged onto CREW at that size lands there; Ctrl+Plus and
Ctrl+0 zoom in and back to the layout's size; a zoom too large for the display is refused; and
the zoom chosen is there again, in the player's settings, after a restart. On the backdrop the
options screen fills the display and is the game's one window a taskbar and a pager list (asked
of libwnck); with Hide Desktop cleared it stands on the desktop again.

usage: window_zoom_test.py BRINEMARK_PROGRAM BUILD_TREE [SCREENSHOT_FOLDER]"""

import os
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_BLUE, BOARD_EXIT, GAME_NAME, HUMAN_BOARD, LAYOUT, NAVY,
                         OPTIONS_HIDE_DESKTOP, OPTIONS_TWO_PLAYERS, ORANGE, SYSTEM_PYTHON, TITLE_EXIT, TITLE_OK,
                         TWIPS_PER_PIXEL, Failure, Screenshot, Session, check, main, near, scratch_working_directory,
                         screen_in, wait_for)

SCREEN = (1700, 1300)  # room for the board at 1.5 times with its frame, where it is centred
BOARD = tuple(twips // TWIPS_PER_PIXEL for twips in HUMAN_BOARD["size"])
TITLE = tuple(twips // TWIPS_PER_PIXEL for twips in LAYOUT["title"]["size"])
THROW_BUTTON = tuple(HUMAN_BOARD["throwButton"])
CREW = tuple(HUMAN_BOARD["symbols"][3])


def die_home(i):
    return tuple(HUMAN_BOARD["homes"][i])


def at(box, origin, zoom, inset=0):
    """A box in twips inside a window at origin, in screen pixels at the zoom."""
    left, top, width, height = (v / TWIPS_PER_PIXEL * zoom for v in box)
    return (round(origin[0] + left) + inset, round(origin[1] + top) + inset,
            round(width) - 2 * inset, round(height) - 2 * inset)


def middle(box, origin, zoom):
    left, top, width, height = at(box, origin, zoom)
    return left + width // 2, top + height // 2


class Program:
    def __init__(self, session, program, folder):
        self.session = session
        self.log = open(os.path.join(session.root, "program.log"), "a")
        self.process = session.start_program([program], self.log, cwd=folder, env=session.env)

    def windows(self, name):
        """{window: (x, y, width, height)} of this program's mapped windows of that title."""
        found = {}
        for window in self.session.run(["xdotool", "search", "--onlyvisible", "--pid",
                                        str(self.process.pid)]).stdout.split():
            if self.session.run(["xdotool", "getwindowname", window]).stdout.rstrip("\n") != name:
                continue
            found[window] = client_area(self.session, window)
        return found

    def window_of_size(self, name, size, what):
        def probe():
            matching = [(w, g) for w, g in self.windows(name).items() if g[2:] == size]
            return matching[0] if len(matching) == 1 else None
        return wait_for(what, probe)

    def fail_log(self):
        self.log.flush()
        with open(self.log.name) as output:
            print(output.read(), file=sys.stderr)


def client_area(session, window):
    """Where a window's own area is on the screen, inside any frame: x, y, width, height."""
    info = session.run(["xwininfo", "-id", window]).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def shot(session):
    return Screenshot(session, *SCREEN)


def click(session, point):
    session.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"])


def drag(session, start, end, steps=12):
    session.run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
    for step in range(1, steps + 1):
        session.run(["xdotool", "mousemove", str(start[0] + (end[0] - start[0]) * step // steps),
                     str(start[1] + (end[1] - start[1]) * step // steps)])
    session.run(["xdotool", "mouseup", "1"])


def frame_extents(session, window):
    """The window manager's frame around a window: left, right, top, bottom."""
    out = session.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).stdout
    check("=" in out, "no frame around the window: %s" % out)
    return tuple(int(v) for v in out.split("=", 1)[1].split(","))


TASKBAR_VIEW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "taskbar_view.py")


def taskbar_lists(session):
    """{window: the lists it appears in ("taskbar", "pager")}, as a taskbar and a pager see them."""
    listing = session.run([SYSTEM_PYTHON, TASKBAR_VIEW])
    check(listing.returncode == 0, "taskbar_view.py: %s" % listing.stderr)
    return {line.split()[0]: set(line.split()[1:]) for line in listing.stdout.splitlines()}


def check_one_entry(session, game_windows, screen):
    """The screen on the backdrop is the game's one window in the taskbar and the pager."""
    lists = taskbar_lists(session)
    print("taskbar and pager: %s" % lists)
    check(lists.get(screen) == {"taskbar", "pager"}, "the game's screen is listed in %s" % lists.get(screen))
    listed = [w for w in game_windows if lists.get(w)]
    check(listed == [screen], "the game's windows listed: %s" % listed)


def leave_backdrop(session, game, options, screen=SCREEN):
    """Hide Desktop cleared on the options screen, shown on the backdrop in the window options:
    the screen's shape once it stands on the desktop again."""
    shape = screen_in(game.windows(GAME_NAME)[options], TITLE, screen)
    click(session, middle(OPTIONS_HIDE_DESKTOP, shape, 1))
    _, shape = game.window_of_size(GAME_NAME, TITLE, "the options screen on the desktop")
    wait_for("the backdrop to go", lambda: not near(
        Screenshot(session, *screen).pixel(2, screen[1] - 3), BACKDROP_BLUE, 2))
    time.sleep(0.3)
    return shape


def same_layout(small, small_origin, large, large_origin, zoom):
    """The fraction of points on a grid over the board whose colour at the zoom matches the
    colour at the layout's size: the same picture, only larger."""
    matching = total = 0
    for row in range(30):
        for column in range(40):
            x, y = (column + 0.5) * BOARD[0] / 40, (row + 0.5) * BOARD[1] / 30
            a = small.pixel(small_origin[0] + int(x), small_origin[1] + int(y))
            b = large.pixel(large_origin[0] + int(x * zoom), large_origin[1] + int(y * zoom))
            total += 1
            matching += near(a, b, 40)
    return matching / total


def die_on(session, box, origin, zoom):
    inside = at(box, origin, zoom, inset=4)
    picture = shot(session)
    return picture.count(*inside, lambda c: near(c, ORANGE, 12)) > inside[2] * inside[3] // 2


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with Session() as session:
        session.start_xvfb("%dx%dx24" % SCREEN)
        config = session.folder("config")
        session.env.update(XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb")
        session.start(["openbox", "--sm-disable"], stdout=open(os.devnull, "w"), stderr=open(os.devnull, "w"))
        wait_for("the window manager",
                 lambda: "window id" in session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout)
        folder = scratch_working_directory(session, build_tree)
        game = Program(session, program, folder)
        try:
            title, shape = game.window_of_size(GAME_NAME, TITLE, "the title screen")
            wait_for("the title to be painted", lambda: near(shot(session).pixel(shape[0] + 4, shape[1] + 4), NAVY, 2))
            click(session, middle(TITLE_OK, shape, 1))
            options, _ = wait_for("the options screen on the backdrop", lambda: next(
                ((w, g) for w, g in game.windows(GAME_NAME).items() if w != title and g[2:] == SCREEN), None))
            wait_for("the title to go", lambda: list(game.windows(GAME_NAME)) == [options])
            check_one_entry(session, list(game.windows(GAME_NAME)), options)
            shape = leave_backdrop(session, game, options)
            click(session, middle(OPTIONS_TWO_PLAYERS, shape, 1))
            board, shape = game.window_of_size(GAME_NAME, BOARD, "the board")
            origin = shape[:2]
            before = wait_for("the board to be painted", lambda: (lambda s: s if near(
                s.pixel(origin[0] + 400, origin[1] + 580), BOARD_BLUE, 2) else None)(shot(session)))
            if shots:
                before.save_png(session, os.path.join(shots, "board_1x.png"))

            # The frame's bottom-right corner, dragged by half the board's size.
            _, right, _, bottom = frame_extents(session, board)
            corner = (origin[0] + BOARD[0] + right - 2, origin[1] + BOARD[1] + bottom - 2)
            drag(session, corner, (corner[0] + BOARD[0] // 2, corner[1] + BOARD[1] // 2))
            _, shape = game.window_of_size(GAME_NAME, (1200, 900), "the board at 1.5 times its size")
            large_origin = shape[:2]
            time.sleep(0.5)
            large = shot(session)
            if shots:
                large.save_png(session, os.path.join(shots, "board_1.5x.png"))
            fraction = same_layout(before, origin, large, large_origin, 1.5)
            check(fraction > 0.9, "only %.0f%% of the board looks the same at 1.5 times" % (100 * fraction))

            click(session, middle(THROW_BUTTON, large_origin, 1.5))
            time.sleep(2.3)  # the first throw settles its last die after 2 s
            check(die_on(session, die_home(0), large_origin, 1.5), "no die at home after the throw")
            target = middle(CREW, large_origin, 1.5)
            drag(session, middle(die_home(0), large_origin, 1.5), (target[0] + 6, target[1] + 6))
            wait_for("the first die on CREW", lambda: die_on(session, CREW, large_origin, 1.5)
                     and not die_on(session, die_home(0), large_origin, 1.5))

            session.run(["xdotool", "key", "ctrl+plus"])
            game.window_of_size(GAME_NAME, (1400, 1050), "the board zoomed in to 1.75")
            session.run(["xdotool", "key", "ctrl+0"])
            _, shape = game.window_of_size(GAME_NAME, BOARD, "the board back at its own size")
            # Up to 2, the largest zoom that fits this display; 2.5 would not, and is refused.
            for _ in range(5):
                session.run(["xdotool", "key", "ctrl+plus"])
                time.sleep(0.2)
            game.window_of_size(GAME_NAME, (1600, 1200), "the board at the largest zoom that fits")
            for _ in range(3):
                session.run(["xdotool", "key", "ctrl+minus"])
                time.sleep(0.2)
            _, shape = game.window_of_size(GAME_NAME, (1000, 750), "the board at 1.25")
            time.sleep(0.3)
            click(session, middle(BOARD_EXIT, shape, 1.25))
            _, shape = game.window_of_size(GAME_NAME, (454, 548), "the title screen at 1.25")
            time.sleep(0.3)
            click(session, middle(TITLE_EXIT, shape, 1.25))
            wait_for("the program to end", lambda: game.process.poll() is not None)
        except Failure:
            game.fail_log()
            raise
        settings = open(os.path.join(config, "brinemark", "brinemark.conf")).read()
        check("zoom=1.25" in settings, "the settings hold %r" % settings)

        again = Program(session, program, folder)
        try:
            again.window_of_size(GAME_NAME, (454, 548), "the title screen at 1.25 after a restart")
        except Failure:
            again.fail_log()
            raise


if __name__ == "__main__":
    main(test)
