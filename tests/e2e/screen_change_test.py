"""The real program under Xvfb as the screen changes size (xrandr): the computer's board,
zoomed to 3 times on a 3840x2400 screen, is shown at the largest zoom that fits once the screen
is 1024x768, centred on it, on the backdrop covering the new size, and the zoom kept in the
player's settings stays 3; Ctrl+0 gives the board at its own size, centred on the screen. At its
own size the board is centred again on a 1600x1200 screen and on an 800x600 one, all the while
the computer plays its turn.

usage: screen_change_test.py BRINEMARK_PROGRAM BUILD_TREE"""

import os
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_BLUE, GAME_NAME, TITLE_RESTART, TWIPS_PER_PIXEL, Failure, Session, check,
                         main, mapped_windows, near, scratch_working_directory, wait_for)

LARGEST = (3840, 2400)
BOARD, TITLE = (800, 600), (363, 438)
KEPT = b"[window]\nzoom=3\n"
# The computer's board with Magenta to play: its dice fly as soon as it opens.
COMPUTER_TO_PLAY = b"2\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"


def scaled(size, zoom):
    return tuple(round(v * zoom) for v in size)


def windows(session, name):
    return [shape for _, title, shape in mapped_windows(session) if title == name]


def set_screen(session, width, height):
    """The screen's size, through a mode of that size on the server's one output."""
    listing = session.run(["xrandr"]).stdout
    output = next(line.split()[0] for line in listing.splitlines() if " connected" in line)
    mode = "%dx%d" % (width, height)
    if not any(line.split() and line.split()[0] == mode for line in listing.splitlines()):
        for command in (["--newmode", mode, "0", str(width), "0", "0", "0", str(height), "0", "0", "0"],
                        ["--addmode", output, mode]):
            result = session.run(["xrandr"] + command)
            check(result.returncode == 0, "xrandr %s: %s" % (" ".join(command), result.stderr))
    result = session.run(["xrandr", "--output", output, "--mode", mode])
    check(result.returncode == 0, "xrandr could not set %s: %s" % (mode, result.stderr))


def pixel(session, x, y):
    raw = subprocess.run(["import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "rgb:-"],
                         env=session.env, capture_output=True, timeout=20).stdout
    return tuple(raw[:3])


def board_on_backdrop(session, board_size, screen):
    """The board's shape once its one window fills the screen on the backdrop and the board drawn
    in it has that size: its colour just inside its edges, the backdrop's just outside."""
    def probe():
        if windows(session, GAME_NAME) != [(0, 0) + screen]:
            return None
        left, top = screen[0] // 2 - board_size[0] // 2, screen[1] // 2 - board_size[1] // 2
        inside = [(left + board_size[0] // 2, top + board_size[1] - 3), (left + 2, top + board_size[1] - 3),
                  (left + board_size[0] - 3, top + board_size[1] - 3)]
        outside = [(left - 3, top + board_size[1] // 2), (left + board_size[0] + 2, top + board_size[1] // 2)]
        if not all(near(pixel(session, *p), BOARD_BLUE, 2) for p in inside):
            return None
        if left >= 3 and not all(near(pixel(session, *p), BACKDROP_BLUE, 2) for p in outside):
            return None
        return (left, top) + board_size
    return wait_for("a %dx%d board on a backdrop of %dx%d" % (board_size + screen), probe)


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with Session() as session:
        session.start_xvfb("%dx%dx24" % LARGEST)
        config = session.folder("config")
        settings = os.path.join(session.folder("config/brinemark"), "brinemark.conf")
        with open(settings, "wb") as f:
            f.write(KEPT)
        folder = scratch_working_directory(session, build_tree)
        with open(os.path.join(folder, "lastgame.inf"), "wb") as f:
            f.write(COMPUTER_TO_PLAY)
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=folder,
                                     env=dict(session.env, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config))
        try:
            title = wait_for("the title screen at 3 times", lambda: next(
                (s for s in windows(session, GAME_NAME) if s[2:] == scaled(TITLE, 3)), None))
            time.sleep(0.5)
            left, top, width, height = (v / TWIPS_PER_PIXEL * 3 for v in TITLE_RESTART)
            session.run(["xdotool", "mousemove", str(round(title[0] + left + width / 2)),
                         str(round(title[1] + top + height / 2)), "click", "1"])
            board_on_backdrop(session, scaled(BOARD, 3), LARGEST)

            set_screen(session, 1024, 768)
            board = board_on_backdrop(session, scaled(BOARD, 1.25), (1024, 768))
            check(open(settings, "rb").read() == KEPT, "the settings now hold %r" % open(settings).read())

            session.run(["xdotool", "mousemove", str(board[0] + 20), str(board[1] + 20), "key", "ctrl+0"])
            board = board_on_backdrop(session, BOARD, (1024, 768))

            for screen in ((1600, 1200), (800, 600)):
                set_screen(session, *screen)
                board_on_backdrop(session, BOARD, screen)
            check(game.poll() is None, "the program ended with status %s" % game.poll())
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        print("every window on the screen after each change of its size; the kept zoom stays 3")


if __name__ == "__main__":
    main(test)
