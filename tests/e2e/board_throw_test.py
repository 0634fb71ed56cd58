"""The real program under Xvfb, played with real X input and read from the screen's pixels:
from the title screen's OK and the options screen's "4" to the board, which appears at its size,
centred on the backdrop, rolls the dice when Throw Dice is clicked (their faces change until
the reveal settles them from left to right), and sets a die aside from the keyboard.

usage: board_throw_test.py BRINEMARK_PROGRAM BUILD_TREE [SCREENSHOT_FOLDER]"""

import os
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_BLUE, BOARD_SIZE, GAME_NAME, HUMAN_BOARD, NAVY, PLAYER_BUTTONS, SCREEN_H,
                         SCREEN_W, THROW_BUTTON, TITLE_OK, TITLE_SIZE, Failure, Screenshot, Session, centre, check,
                         click, in_pixels, is_black, is_orange, main, near, one_window, painted_with,
                         scratch_working_directory, visible_windows, wait_for)


OPTIONS_FOUR_PLAYERS = PLAYER_BUTTONS[3]
THROW_BANNER = tuple(HUMAN_BOARD["throwBanner"])
DICE = [tuple(box) for box in HUMAN_BOARD["homes"]]
CREW_SYMBOL = tuple(HUMAN_BOARD["symbols"][3])


def watch_the_roll(session, origin, seconds):
    """What each die shows, view after view of the dice row, for that long (one view at least)."""
    left, top, _, _ = in_pixels(DICE[0], origin, inset=2)
    width = in_pixels(DICE[4], origin, inset=2)[0] + in_pixels(DICE[4], origin, inset=2)[2] - left
    height = in_pixels(DICE[0], origin, inset=2)[3]
    views, deadline = [], time.monotonic() + seconds
    while not views or time.monotonic() < deadline:
        raw = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, left, top),
                              "-depth", "8", "rgb:-"], env=session.env, capture_output=True, timeout=20,
                             check=True).stdout
        check(len(raw) == 3 * width * height, "a view of the dice has %d bytes" % len(raw))
        rows = [raw[3 * width * y:3 * width * (y + 1)] for y in range(height)]
        dice = []
        for die in DICE:
            x, _, w, _ = in_pixels(die, origin, inset=2)
            dice.append(b"".join(row[3 * (x - left):3 * (x - left + w)] for row in rows))
        views.append(tuple(dice))
    return views


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=scratch_working_directory(session, build_tree), env=env)

        try:
            title, (left, top, _, _) = wait_for("the title screen", lambda: one_window(session, size=TITLE_SIZE))
            shot = wait_for("the title screen to be painted", painted_with(session, (left + 4, top + 4), NAVY))
            if shots:
                shot.save_png(session, os.path.join(shots, "title.png"))
            click(session, centre(TITLE_OK, (left, top)))
            options, (left, top, _, _) = wait_for("the options screen",
                                                  lambda: one_window(session, size=TITLE_SIZE, unlike=(title,)))
            four = in_pixels(OPTIONS_FOUR_PLAYERS, (left, top))
            shot = wait_for("the options screen to be painted",
                            painted_with(session, (four[0] + 3, four[1] + 3), (0, 0, 0)))
            if shots:
                shot.save_png(session, os.path.join(shots, "options.png"))
            click(session, centre(OPTIONS_FOUR_PLAYERS, (left, top)))
            # On the backdrop each screen fills the display with its own window.
            _, (left, top, width, height) = wait_for("the board", lambda: one_window(
                session, size=BOARD_SIZE, unlike=(title, options)))
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(len(visible_windows(session, GAME_NAME)) == 1, "the board is not the only window")
        origin = (left, top)

        before = wait_for("the board to be painted", painted_with(session, (left + 400, top + 580), BOARD_BLUE))
        check(near(before.pixel(left // 2, top // 2), BACKDROP_BLUE, 2), "no backdrop behind the board")
        if shots:
            before.save_png(session, os.path.join(shots, "board_before.png"))
        banner = in_pixels(THROW_BANNER, origin)
        check(before.count(*banner, is_orange) == 0, "the throw banner shows before the first throw")
        for i, die in enumerate(DICE):
            check(before.count(*in_pixels(die, origin, inset=2), is_black) == 0,
                  "die %d shows a face before the first throw" % i)

        click(session, centre(THROW_BUTTON, origin))
        faces = watch_the_roll(session, origin, 3.0)
        rolling = [len(set(die)) for die in zip(*faces)]
        check(rolling[4] >= 4, "the last die showed only %d faces while the dice rolled" % rolling[4])
        last_change = [max([n for n in range(1, len(faces)) if faces[n][i] != faces[n - 1][i]], default=0)
                       for i in range(5)]
        # The reveal settles the dice from left to right, the last a second after the first.
        check(last_change[0] < last_change[4], "the first die settled no earlier than the last: %s of %d views"
              % (last_change, len(faces)))
        time.sleep(0.3)
        check(watch_the_roll(session, origin, 0.0)[0] == faces[-1], "the dice still change after the roll")

        after = Screenshot(session, SCREEN_W, SCREEN_H)
        if shots:
            after.save_png(session, os.path.join(shots, "board_after.png"))
        check(game.poll() is None, "the program ended")
        check(after.count(*banner, is_orange) > 50, "no orange THROW banner 3 s after the click")
        for i, die in enumerate(DICE):
            check(after.count(*in_pixels(die, origin, inset=2), is_black) > 30,
                  "die %d shows no face 3 s after the click" % i)

        # The keyboard: 1 picks the first die, which wears a frame over the same face; R sets it on
        # CREW, which takes any value.
        unpicked = faces[-1][0]
        session.run(["xdotool", "key", "1"])
        wait_for("the first die to show it is picked",
                 lambda: watch_the_roll(session, origin, 0.0)[0][0] != unpicked, timeout=5)
        session.run(["xdotool", "key", "r"])
        crew = in_pixels(CREW_SYMBOL, origin, inset=2)
        home = in_pixels(DICE[0], origin, inset=2)

        def die_on_crew():
            shot = Screenshot(session, SCREEN_W, SCREEN_H)
            covered = shot.count(*crew, is_orange) > crew[2] * crew[3] // 2
            return shot if covered and shot.count(*home, is_orange) == 0 else None

        moved = wait_for("the first die to move onto CREW", die_on_crew, timeout=5)
        if shots:
            moved.save_png(session, os.path.join(shots, "board_keyboard.png"))


if __name__ == "__main__":
    main(test)
