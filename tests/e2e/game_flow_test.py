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
  key-list - title, OK, "2": F1 opens the list of keys clear of the board's symbols and the dice's
             squares, at the board's own size and zoomed in, and F1 closes it.

usage: game_flow_test.py SCENARIO BRINEMARK_PROGRAM BUILD_TREE"""

import os
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_EXIT, COMPUTER_BOARD, HUMAN_BOARD, MAGENTA, ORANGE, PLAYER_BUTTONS,
                         SCREEN_H, SCREEN_W, THROW_BUTTON, TITLE_EXIT, TITLE_OK, TITLE_RESTART, Game, Session, centre,
                         check, in_pixels, is_black, main, near, one_window, wait_for)


def symbol(k):
    return tuple(HUMAN_BOARD["symbols"][k])


def home(i, board):
    return tuple(board["homes"][i])


def start_game(game, players):
    origin = game.title()
    game.click(TITLE_OK, origin)
    game.click(PLAYER_BUTTONS[players - 1], game.options())
    return game.board()


def scenario_drag(game):
    origin = start_game(game, 2)
    game.click(THROW_BUTTON, origin)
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
        game.click(tuple(COMPUTER_BOARD["throwButton"]), origin)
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


# The five dice settle 250 ms apart after a throw; the last well within this.
REVEAL_MS = 1500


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
    asked = time.monotonic()
    wait_for(what, lambda: dice_row(game, origin)[0] != before, timeout=5, interval=0.05)
    # Not before the last die is due to settle: a program kept from the processors for a moment
    # shows an unchanged row while its dice still roll.
    time.sleep(max(0.0, asked + REVEAL_MS / 1000 - time.monotonic()))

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


def scenario_key_list(game):
    origin = start_game(game, 2)
    key = lambda *keys: game.session.run(["xdotool", "key", "--delay", "100"] + list(keys))
    kept = [tuple(box) for box in HUMAN_BOARD["symbols"]] + [tuple(box) for box in HUMAN_BOARD["homes"]]

    def overlaps(a, b):
        return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

    def key_list():
        found = one_window(game.session, "Brinemark Keys")
        return found[1] if found else None

    for zoom, zoom_key in ((1.0, None), (1.25, "ctrl+plus")):
        if zoom_key:
            key(zoom_key)
            size = (round(800 * zoom), round(600 * zoom))
            def board_at_zoom():
                found = one_window(game.session, size=size)
                return found[1][:2] if found else None
            origin = wait_for("the board at %g" % zoom, board_at_zoom)
        key("F1")
        shown = wait_for("the key list at %g" % zoom, key_list)
        for box in kept:
            area = tuple(round(v / 15 * zoom) for v in box)
            area = (origin[0] + area[0], origin[1] + area[1], area[2], area[3])
            check(not overlaps(shown, area), "at %g the key list %s covers %s" % (zoom, shown, area))
        check(shown[0] >= 0 and shown[1] >= 0 and shown[0] + shown[2] <= SCREEN_W and shown[1] + shown[3] <= SCREEN_H,
              "the key list %s leaves the screen" % (shown,))
        key("F1")
        wait_for("F1 to close the key list", lambda: key_list() is None, timeout=3)


SCENARIOS = {"drag": scenario_drag, "resume": scenario_resume, "computer": scenario_computer, "keys": scenario_keys,
             "key-list": scenario_key_list}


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
