"""A board on a 1920x1080 screen with a panel 20 pixels high along its top, under Xvfb with a
window manager (openbox, which keeps the panel's room free) and real X input: Ctrl+Plus stops at
the largest zoom whose window, frame and all, fits the free area (1.5: at 1.75 the board is 1050
pixels high, and its title bar does not fit beside it in 1060); maximized by a double click on its title
bar, the board shows centred at the largest zoom that fits, on its own colour, and its Throw
Dice still throws; restored the same way, it has its own size again.

usage: window_maximize_test.py BRINEMARK_PROGRAM BUILD_TREE"""

import os
import sys
import time

from e2e_support import (BOARD_BLUE, BOARD_EXIT, GAME_NAME, NAVY, OPTIONS_TWO_PLAYERS, ORANGE, TITLE_OK, Failure,
                         Screenshot, Session, check, main, near, scratch_working_directory, wait_for)
from window_zoom_test import (BOARD, THROW_BUTTON, TITLE, Program, at, client_area, die_home, frame_extents,
                              leave_backdrop, middle, same_layout)

SCREEN = (1920, 1080)
PANEL = 20


def start_window_manager(session):
    """openbox with its usual settings, less the room of a panel along the screen's top."""
    with open("/etc/xdg/openbox/rc.xml") as default:
        settings = default.read()
    check("<top>0</top>" in settings, "openbox's settings have no margins to set")
    config = os.path.join(session.root, "openbox.xml")
    with open(config, "w") as changed:
        changed.write(settings.replace("<top>0</top>", "<top>%d</top>" % PANEL, 1))
    session.start(["openbox", "--sm-disable", "--config-file", config], stdout=open(os.devnull, "w"),
                  stderr=open(os.devnull, "w"))
    wait_for("the window manager",
             lambda: "window id" in session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout)


def shot(session):
    return Screenshot(session, *SCREEN)


def die_at_home(session, corner, zoom):
    inside = at(die_home(0), corner, zoom, inset=4)
    return shot(session).count(*inside, lambda c: near(c, ORANGE, 12)) > inside[2] * inside[3] // 2


def double_click_title_bar(session, board):
    x, y, width, _ = client_area(session, board)
    _, _, top, _ = frame_extents(session, board)
    session.run(["xdotool", "mousemove", str(x + width // 3), str(y - top // 2), "click", "--repeat", "2",
                 "--delay", "80", "1"])


def maximize_board(session, board, screen):
    """Maximizes the board with a double click on its title bar and checks that the board stands
    centred in it at the largest zoom that fits, on its own colour: the first die, still
    unthrown, begins where the centred board has it. Returns the board's corner on the screen, its
    zoom and the screenshot."""
    double_click_title_bar(session, board)
    filled = wait_for("the maximized board", lambda: (lambda g: g if g[2] > screen[0] - 20 else None)(
        client_area(session, board)))
    zoom = min(filled[2] / BOARD[0], filled[3] / BOARD[1])
    inner = (round(BOARD[0] * zoom), round(BOARD[1] * zoom))
    corner = (filled[0] + (filled[2] - inner[0]) // 2, filled[1] + (filled[3] - inner[1]) // 2)
    die = at(die_home(0), corner, zoom)
    row = die[1] + die[3] // 2

    def painted():
        picture = Screenshot(session, *screen)
        begins = next((x for x in range(filled[0], filled[0] + filled[2]) if near(picture.pixel(x, row), ORANGE, 12)),
                      None)
        return (picture, begins) if begins is not None and abs(begins - die[0]) <= 2 else None
    picture, _ = wait_for("the first die where the centred board has it", painted)
    margin = (filled[0] + (corner[0] - filled[0]) // 2, filled[1] + filled[3] // 2)
    check(near(picture.pixel(*margin), BOARD_BLUE, 2),
          "beside the maximized board lies %s, not its colour" % (picture.pixel(*margin),))
    return corner, zoom, picture


def press(session, key, times=1):
    for _ in range(times):
        session.run(["xdotool", "key", key])
        time.sleep(0.2)


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with Session() as session:
        session.start_xvfb("%dx%dx24" % SCREEN)
        session.env.update(XDG_CONFIG_HOME=session.folder("config"), QT_QPA_PLATFORM="xcb")
        start_window_manager(session)
        game = Program(session, program, scratch_working_directory(session, build_tree))
        try:
            title, shape = game.window_of_size(GAME_NAME, TITLE, "the title screen")
            wait_for("the title to be painted", lambda: near(shot(session).pixel(shape[0] + 4, shape[1] + 4), NAVY, 2))
            session.run(["xdotool", "mousemove", *map(str, middle(TITLE_OK, shape, 1)), "click", "1"])
            options, _ = wait_for("the options screen", lambda: next(
                ((w, g) for w, g in game.windows(GAME_NAME).items() if w != title and g[2:] == SCREEN), None))
            time.sleep(0.3)
            shape = leave_backdrop(session, game, options, SCREEN)
            session.run(["xdotool", "mousemove", *map(str, middle(OPTIONS_TWO_PLAYERS, shape, 1)), "click", "1"])
            board, shape = game.window_of_size(GAME_NAME, BOARD, "the board")
            origin = shape[:2]
            before = wait_for("the board to be painted", lambda: (lambda s: s if near(
                s.pixel(origin[0] + 400, origin[1] + 580), BOARD_BLUE, 2) else None)(shot(session)))

            # The keys go to the window the player last clicked.
            session.run(["xdotool", "mousemove", str(origin[0] + 400), str(origin[1] + 580), "click", "1"])
            press(session, "ctrl+plus", 2)
            game.window_of_size(GAME_NAME, (1200, 900), "the board at 1.5")
            press(session, "ctrl+plus", 2)
            time.sleep(0.5)
            sizes = [g[2:] for w, g in game.windows(GAME_NAME).items() if w == board]
            check(sizes == [(1200, 900)], "the board grew to %s, past the screen" % sizes)
            press(session, "ctrl+0")
            game.window_of_size(GAME_NAME, BOARD, "the board back at its own size")
            time.sleep(0.3)

            corner, zoom, large = maximize_board(session, board, SCREEN)
            fraction = same_layout(before, origin, large, corner, zoom)
            check(fraction > 0.9, "only %.0f%% of the maximized board looks as it did" % (100 * fraction))
            session.run(["xdotool", "mousemove", *map(str, middle(THROW_BUTTON, corner, zoom)), "click", "1"])
            time.sleep(2.3)  # the first throw settles its last die after 2 s
            check(die_at_home(session, corner, zoom), "no die at home after the throw")

            double_click_title_bar(session, board)
            _, shape = game.window_of_size(GAME_NAME, BOARD, "the board restored to its own size")
            time.sleep(0.3)
            session.run(["xdotool", "mousemove", *map(str, middle(BOARD_EXIT, shape, 1)), "click", "1"])
            game.window_of_size(GAME_NAME, TITLE, "the title screen again")
        except Failure:
            game.fail_log()
            raise


if __name__ == "__main__":
    main(test)
