"""The real program under Xvfb, played with real X input through whole paths of the game:

  drag     - dragging dice with the mouse: one onto CREW stays there, a second is sent home;
             the board's Exit writes the saved game and the title screen comes back.
  resume   - title, OK, "2", board, Exit, title, "Restart Previous Game": the saved seat and
             round return, twice over; the backdrop stays behind; the title's Exit ends it all.
  computer - title, OK, "1": Orange throws with real clicks until the turn ends, and then the
             computer's dice move on the screen with no input at all.
  keys     - title, OK, "2": Orange throws three times with Tab and Enter; then Enter, Space and
             N leave the turn in play, Magenta's Enter throws, N does nothing and Ctrl+N starts
             a new game.

usage: game_flow_test.py SCENARIO BRINEMARK_PROGRAM BUILD_TREE"""

import os
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_BLUE, BOARD_EXIT, BOARD_SIZE, COMPUTER_BOARD, GAME_NAME, HUMAN_BOARD, MAGENTA,
                         NAVY, ORANGE, PLAYER_BUTTONS, SCREEN_H, SCREEN_W, TITLE_EXIT, TITLE_OK, TITLE_RESTART,
                         TITLE_SIZE, Screenshot, Session, centre, check, in_pixels, is_black, is_orange, main, near,
                         one_window, painted_with, scratch_working_directory, screen_in, visible_windows, wait_for)

TURN_BANNER = tuple(HUMAN_BOARD["turnBanner"])


def symbol(k):
    return tuple(HUMAN_BOARD["symbols"][k])


def home(i, board):
    return tuple(board["homes"][i])


def throw_button(board):
    return tuple(board["throwButton"])


class Game:
    """The program in a scratch folder on its own X display."""

    def __init__(self, session, program, build_tree):
        self.session = session
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        self.folder = scratch_working_directory(session, build_tree)
        self.log = open(os.path.join(session.root, "program.log"), "w")
        self.process = session.start_program([program], self.log, cwd=self.folder,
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


def start_game(game, players):
    origin = game.title()
    game.click(TITLE_OK, origin)
    game.click(PLAYER_BUTTONS[players - 1], game.options())
    return game.board()


def scenario_drag(game):
    origin = start_game(game, 2)
    game.click(throw_button(HUMAN_BOARD), origin)
    time.sleep(2.3)  # the first throw settles its last die after 2 s
    crew = symbol(3)
    first, second = (centre(home(i, HUMAN_BOARD), origin) for i in (0, 1))
    target = centre(crew, origin)
    game.drag(first, (target[0] + 5, target[1] + 5))
    wait_for("the first die on CREW", lambda: game.covered(crew, origin, ORANGE)
             and not game.covered(home(0, HUMAN_BOARD), origin, ORANGE))
    game.drag(second, (target[0] + 10, target[1] + 10))
    time.sleep(0.5)
    shot = game.shot()
    check(game.covered(home(1, HUMAN_BOARD), origin, ORANGE, shot), "the second die did not go back home")
    check(not game.covered(home(0, HUMAN_BOARD), origin, ORANGE, shot), "the first die left CREW")
    check(game.covered(crew, origin, ORANGE, shot), "CREW lost its die")

    game.click(BOARD_EXIT, origin)
    game.title()
    saved = game.saved_game()
    check(saved == b"2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", "saved game: %r" % saved)


def scenario_resume(game):
    origin = start_game(game, 2)
    game.click(BOARD_EXIT, origin)
    origin = game.title()
    first = game.saved_game()
    check(first == b"2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n", "saved game: %r" % first)
    check(game.banner_colour(origin) is None, "the title screen shows a banner")

    # A game saved later in play: Magenta to move in round 3, with totals.
    later = b"2\r\n1\r\n3\r\n0\r\n17\r\n9\r\n0\r\n0\r\n1\r\n1\r\n"
    with open(os.path.join(game.folder, "lastgame.inf"), "wb") as file:
        file.write(later)
    for visit in range(2):
        game.click(TITLE_RESTART, origin)
        board = game.board()
        check(game.banner_colour(board) == "magenta", "visit %d: not Magenta to play" % visit)
        shot = game.shot()
        check(near(shot.pixel(board[0] // 2, board[1] // 2), BACKDROP_BLUE, 2), "no backdrop behind the board")
        game.click(BOARD_EXIT, board)
        origin = game.title()
        check(game.saved_game() == later, "visit %d saved %r" % (visit, game.saved_game()))
    check(near(game.shot().pixel(origin[0] // 2, origin[1] // 2), BACKDROP_BLUE, 2), "no backdrop behind the title")

    game.click(TITLE_EXIT, origin)
    try:
        game.process.wait(10)
    except subprocess.TimeoutExpired:
        check(False, "the title screen's Exit did not end the program")
    check(game.process.returncode == 0, "exit status %d" % game.process.returncode)


def scenario_computer(game):
    origin = start_game(game, 1)
    check(game.banner_colour(origin) == "orange", "a new game against the computer starts with Orange")
    for throw in range(3):
        game.click(throw_button(COMPUTER_BOARD), origin)
        time.sleep(2.3 if throw == 0 else 1.5)
    if game.banner_colour(origin) == "orange" and not turn_over_soon(game, origin):
        set_everything_aside(game, origin)
    wait_for("Magenta's turn", lambda: game.banner_colour(origin) == "magenta", timeout=8)

    def a_die_moved():
        shot = game.shot()
        return any(not game.covered(home(i, COMPUTER_BOARD), origin, MAGENTA, shot) for i in range(5))
    wait_for("a computer die to leave the row", a_die_moved, timeout=20, interval=0.2)


def turn_over_soon(game, origin):
    """After a third throw without a 6, a 5 and a 4 the turn ends at once: the dice stay orange
    but the banner times out to Magenta within 4 s."""
    try:
        wait_for("the turn to end", lambda: game.banner_colour(origin) == "magenta", timeout=5)
        return True
    except Exception:
        return False


def set_everything_aside(game, origin, board=COMPUTER_BOARD):
    """The third throw left a 6, a 5 and a 4: place every die with the keyboard, using the
    screen to see which symbol took it (a refused die is sent back to its place)."""
    run = game.session.run
    officers = "scm"
    for die in range(5):
        for key in officers + "rg":
            run(["xdotool", "key", str(die + 1), key])
            time.sleep(0.3)
            if not game.covered(home(die, board), origin, ORANGE):
                break


def dice_row(game, origin):
    """The pixels of the five home squares, and how many of them show a face."""
    shot = game.shot()
    squares = [in_pixels(home(i, HUMAN_BOARD), origin, inset=2) for i in range(5)]
    pixels = tuple(shot.pixel(x, y) for left, top, width, height in squares
                   for y in range(top, top + height) for x in range(left, left + width))
    return pixels, sum(shot.count(*square, is_black) > 30 for square in squares)


def thrown_row(game, origin, before, what):
    """The dice row after a throw: it rolls away from what it showed before, then all five dice
    show a face and it no longer changes."""
    wait_for(what, lambda: dice_row(game, origin)[0] != before, timeout=5, interval=0.05)

    def still():
        first = dice_row(game, origin)
        time.sleep(0.3)
        second = dice_row(game, origin)
        return second[0] if first == second and second[1] == 5 else None
    return wait_for(what + " to settle", still, timeout=8)


def scenario_keys(game):
    origin = start_game(game, 2)
    key = lambda *keys: game.session.run(["xdotool", "key", "--delay", "100"] + list(keys))
    key("Tab")
    thrown = dice_row(game, origin)[0]
    for throw in range(1, 4):
        key("Return")
        thrown = thrown_row(game, origin, thrown, "Enter on Throw Dice to throw the dice, throw %d" % throw)
    # A third throw with a 6, a 5 and a 4 leaves the turn running; one without ends it.
    key("Return", "space", "n")
    time.sleep(0.5)
    check(dice_row(game, origin)[0] == thrown, "a key after the third throw changed the dice")
    check(game.banner_colour(origin) == "orange", "Orange's turn did not go on")
    if not turn_over_soon(game, origin):
        set_everything_aside(game, origin, HUMAN_BOARD)
        wait_for("Magenta's turn", lambda: game.banner_colour(origin) == "magenta", timeout=8)
    def blank_row():
        pixels, faces = dice_row(game, origin)
        return pixels if faces == 0 else None
    blank = wait_for("the dice to go home blank", blank_row, timeout=3)

    key("Return")
    thrown = thrown_row(game, origin, blank, "Magenta's Enter to throw the dice")
    check(game.banner_colour(origin) == "magenta", "Magenta's Enter did not throw the dice")
    key("n")
    time.sleep(0.5)
    check(dice_row(game, origin)[0] == thrown and game.banner_colour(origin) == "magenta", "N changed the game")
    key("ctrl+n")
    wait_for("Ctrl+N to start a new game with Orange",
             lambda: game.banner_colour(origin) == "orange" and dice_row(game, origin)[1] == 0, timeout=3)


SCENARIOS = {"drag": scenario_drag, "resume": scenario_resume, "computer": scenario_computer, "keys": scenario_keys}


def test():
    scenario, program, build_tree = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    with Session() as session:
        game = Game(session, program, build_tree)
        try:
            SCENARIOS[scenario](game)
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            raise


if __name__ == "__main__":
    main(test)
