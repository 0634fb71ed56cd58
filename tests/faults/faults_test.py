"""The real program under faults of its surroundings: a working directory it cannot write (with
or without a saved game it may write), its pictures or sounds missing, a broken picture, no audio
server, a pipe or a folder where a file should be. In each case it shows no window of its own
beyond the game's, does not end, and still answers a click. A second kind of case kills a loop of
saves at random moments: the saved game is always one complete record.

The player's settings file may be a pipe, a file far larger than settings, or a link to the
player's own file elsewhere: the title comes up, a pipe or an oversized file is neither read nor
replaced, and a link is followed to the file it names.

usage: faults_test.py read-only-folder|no-images|no-sounds|broken-picture|no-audio-server PROGRAM BUILD_TREE
       faults_test.py pipe-saved-game|folder-saved-game|pipe-picture|pipe-sound|shared-folder PROGRAM BUILD_TREE
       faults_test.py pipe-settings|large-settings|linked-settings PROGRAM BUILD_TREE
       faults_test.py killed-while-saving SAVE_LOOP"""

import os
import random
import stat
import shutil
import signal
import subprocess
import sys
import time

from e2e_support import (BACKDROP_BLUE, BOARD_EXIT, GAME_NAME, HUMAN_BOARD, OPTIONS_TWO_PLAYERS, SCREEN_H, SCREEN_W,
                         SKIP, TITLE_OK, TITLE_RESTART, Failure, Screenshot, Session, centre, check, click, in_pixels,
                         is_black, main, mapped_windows, near, on_backdrop, screen_in, wait_for)

THROW_BUTTON = tuple(HUMAN_BOARD["throwButton"])
DICE = [tuple(box) for box in HUMAN_BOARD["homes"]]

# The game's windows: the title and options screens (at the board's size when their set-up
# fails), the board, and any of them filling the display on the backdrop.
SMALL_SCREEN, BOARD_SIZE = (363, 438), (800, 600)
GAME_WINDOWS = {(GAME_NAME, SMALL_SCREEN), (GAME_NAME, BOARD_SIZE), (GAME_NAME, (SCREEN_W, SCREEN_H))}

PREVIOUS_GAME = b"3\r\n1\r\n2\r\n0\r\n10\r\n7\r\n4\r\n0\r\n1\r\n0\r\n"

# A click on a program that is not held up shows its effect well within this.
ANSWER_SECONDS = 1.0


def check_only_game_windows(session, game):
    check(game.poll() is None, "the program ended (status %s)" % game.poll())
    for _, name, shape in mapped_windows(session):
        check((name, shape[2:]) in GAME_WINDOWS, "a window that is not the game's: %r %dx%d" % (name, *shape[2:]))


def screen_on_backdrop(session, sizes):
    """The origin of the screen drawn centred in a window that fills the display: of the largest
    of the sizes whose corner is not the backdrop's colour."""
    shot = Screenshot(session, SCREEN_W, SCREEN_H)
    for size in sorted(sizes, reverse=True):
        origin = screen_in((0, 0, SCREEN_W, SCREEN_H), size)[:2]
        if not near(shot.pixel(origin[0] + 2, origin[1] + 2), BACKDROP_BLUE, 2):
            return origin
    return None


def screen_window(session, sizes, unlike=()):
    """(id, origin) of the single visible window of the game showing a screen of one of the sizes,
    none of unlike."""
    matches = [(w, shape) for w, n, shape in mapped_windows(session)
               if n == GAME_NAME and (shape[2:] in sizes or on_backdrop(shape)) and w not in unlike]
    if len(matches) != 1:
        return None
    window, shape = matches[0]
    origin = screen_on_backdrop(session, sizes) if on_backdrop(shape) else shape[:2]
    return (window, origin) if origin else None


def board_window(session, unlike=()):
    return screen_window(session, (BOARD_SIZE,), unlike)


def dice_faces_shown(session, origin):
    shot = Screenshot(session, SCREEN_W, SCREEN_H)
    dark = [shot.count(*in_pixels(die, origin, inset=2), is_black) for die in DICE]
    return all(count > 30 for count in dark)


def throw_and_see_faces(session, game, origin):
    """The click still works: Throw Dice shows five faces."""
    click(session, centre(THROW_BUTTON, origin))
    wait_for("the dice to show faces after Throw Dice", lambda: dice_faces_shown(session, origin), timeout=8)
    check_only_game_windows(session, game)


def start_game(session, program, folder, env, wrapper=()):
    log = open(os.path.join(session.root, "program.log"), "w")
    game = session.start_program([*wrapper, program], log, cwd=folder, env=env)
    return game, log


def title_to_board(session, game):
    """OK on the title screen, 2 players on the options screen; returns the board's origin."""
    title, origin = wait_for("the title screen", lambda: screen_window(session, (SMALL_SCREEN, BOARD_SIZE)))
    time.sleep(0.5)
    check_only_game_windows(session, game)
    click(session, centre(TITLE_OK, origin))
    _, origin = wait_for("the options screen",
                         lambda: screen_window(session, (SMALL_SCREEN, BOARD_SIZE), unlike=(title,)))
    time.sleep(0.5)
    click(session, centre(OPTIONS_TWO_PLAYERS, origin))
    _, origin = wait_for("the board", lambda: board_window(session))
    time.sleep(0.5)
    check_only_game_windows(session, game)
    return origin


def working_directory(session, build_tree, leave_out=(), broken=()):
    """A scratch working directory with the build's assets, some left out, some pictures broken."""
    folder = session.folder("play")
    for asset in ("Images", "wav"):
        source = os.path.join(build_tree, asset)
        if asset.lower() in leave_out or not os.path.isdir(source):
            continue
        if asset == "Images" and broken:
            shutil.copytree(source, os.path.join(folder, asset))
        else:
            os.symlink(source, os.path.join(folder, asset))
    for name in broken:
        picture = os.path.join(folder, "Images", name)
        check(os.path.isfile(picture), "the build has no picture " + name)
        with open(picture, "rb") as f:
            head = f.read(600)
        with open(picture, "wb") as f:  # a JPEG start, then noise: the decoder gives up part-way
            f.write(head + bytes(random.Random(7).randrange(256) for _ in range(4000)))
    return folder


def answers_within(what, probe):
    """Waits at most ANSWER_SECONDS, from now, for probe to hold; its result."""
    started = time.monotonic()
    result = wait_for(what + " within %.0f s" % ANSWER_SECONDS, probe, timeout=ANSWER_SECONDS, interval=0.02)
    print("%s after %.2f s" % (what, time.monotonic() - started))
    return result


def in_place_of(session, build_tree, asset, name, make):
    """A working directory whose asset folder is a copy with name replaced by make(path)."""
    folder = working_directory(session, build_tree, leave_out=(asset.lower(),))
    copy = os.path.join(folder, asset)
    shutil.copytree(os.path.join(build_tree, asset), copy)
    path = os.path.join(copy, name)
    check(os.path.isfile(path), "the build has no " + name)
    os.remove(path)
    make(path)
    return folder


def something_in_place(scenario, program, build_tree):
    """A pipe or a folder where the program reads a file: everything goes on as with the file
    missing, and every click answers at once."""
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        if scenario == "pipe-picture":
            folder = in_place_of(session, build_tree, "Images", "opening.jpg", os.mkfifo)
        elif scenario == "pipe-sound":
            folder = in_place_of(session, build_tree, "wav", "click1.wav", os.mkfifo)
        else:
            folder = working_directory(session, build_tree)
            saved = os.path.join(folder, "lastgame.inf")
            (os.mkfifo if scenario == "pipe-saved-game" else os.mkdir)(saved)
        game, log = start_game(session, program, folder, env)
        try:
            # Without its picture the title screen opens at the board's size, as when its set-up fails.
            sizes = (BOARD_SIZE,) if scenario == "pipe-picture" else (SMALL_SCREEN,)
            title, origin = wait_for("the title screen", lambda: screen_window(session, sizes))
            time.sleep(0.5)
            check_only_game_windows(session, game)
            click(session, centre(TITLE_RESTART, origin))
            time.sleep(0.5)
            check(board_window(session, unlike=(title,)) is None, "Restart Previous Game opened a board")
            check(screen_window(session, sizes) == (title, origin), "the title screen changed")
            click(session, centre(TITLE_OK, origin))
            _, origin = answers_within("the options screen", lambda: screen_window(
                session, (SMALL_SCREEN, BOARD_SIZE), unlike=(title,)))
            time.sleep(0.3)
            click(session, centre(OPTIONS_TWO_PLAYERS, origin))
            board, origin = answers_within("the board", lambda: board_window(session))
            time.sleep(0.3)
            throw_and_see_faces(session, game, origin)
            click(session, centre(BOARD_EXIT, origin))
            # The title screen may have the board's size.
            answers_within("the title screen after Exit", lambda: screen_window(session, sizes, unlike=(board,)) and
                           board not in {w for w, _, _ in mapped_windows(session)})
            check_only_game_windows(session, game)
            if scenario == "folder-saved-game":
                check(os.path.isdir(os.path.join(folder, "lastgame.inf")), "the folder in the way is gone")
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        print("%s: the program went on as without the file, every click answered at once" % scenario)


def play_through(scenario, program, build_tree, leave_out=(), broken=(), extra_env=None):
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        env = dict(session.env, QT_QPA_PLATFORM="xcb", **(extra_env or {}))
        folder = working_directory(session, build_tree, leave_out, broken)
        game, log = start_game(session, program, folder, env)
        try:
            origin = title_to_board(session, game)
            throw_and_see_faces(session, game, origin)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        print("%s: no foreign window, still running, Throw Dice works" % scenario)


# How to make the working directory unwritable for a program run as root or not.
def read_only_wrapper(folder):
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
        return (), lambda: os.chmod(folder, 0o755)
    bind = 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && cd "$0" && '
    probe = subprocess.run(["unshare", "-m", "sh", "-c", bind + '! touch "$0/.probe" 2>/dev/null', folder],
                           capture_output=True)
    if probe.returncode == 0:
        return ("unshare", "-m", "sh", "-c", bind + 'exec "$1"', folder), lambda: None
    if shutil.which("chattr") and subprocess.run(["chattr", "+i", folder], capture_output=True).returncode == 0:
        return (), lambda: subprocess.run(["chattr", "-i", folder], capture_output=True)
    return None, None


def read_only_folder(program, build_tree):
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        folder = working_directory(session, build_tree)
        saved = os.path.join(folder, "lastgame.inf")
        with open(saved, "wb") as f:
            f.write(PREVIOUS_GAME)
        wrapper, undo = read_only_wrapper(folder)
        if wrapper is None:
            print("skipped: neither a read-only bind mount (unshare -m) nor chattr +i works here")
            return SKIP
        try:
            game, log = start_game(session, program, folder, env, wrapper)
            try:
                origin = title_to_board(session, game)
                throw_and_see_faces(session, game, origin)
                click(session, centre(BOARD_EXIT, origin))
                _, origin = wait_for("the title screen after Exit",
                                     lambda: screen_window(session, (SMALL_SCREEN, BOARD_SIZE)))
                time.sleep(0.5)
                check(board_window(session) is None, "the board stayed open after Exit")
                check_only_game_windows(session, game)
                with open(saved, "rb") as f:
                    check(f.read() == PREVIOUS_GAME, "the previous saved game changed")
                check(sorted(os.listdir(folder)) == ["Images", "lastgame.inf", "wav"],
                      "files left behind: %s" % os.listdir(folder))
                # The previous game is still there to restart: Magenta of three in round 2.
                click(session, centre(TITLE_RESTART, origin))
                _, origin = wait_for("the restarted board", lambda: board_window(session))
                time.sleep(0.5)
                throw_and_see_faces(session, game, origin)
            except Failure:
                log.flush()
                print(open(log.name).read(), file=sys.stderr)
                raise
        finally:
            undo()
        print("read-only folder: Exit silent, the program goes on, the previous saved game untouched")


def unprivileged_wrapper(folder):
    """A folder the program cannot create files in: as root, the program runs in a user
    namespace of its own, where it has no privilege over the folder; None when that cannot be."""
    os.chmod(folder, 0o555)
    if os.geteuid() != 0:
        return ()
    probe = subprocess.run(["unshare", "-U", "sh", "-c", '! touch "$0/.probe" 2>/dev/null', folder],
                           capture_output=True)
    return ("unshare", "-U") if probe.returncode == 0 else None


def shared_folder(program, build_tree):
    """A game folder that takes no new file, holding a saved game the player may write: Exit
    writes the game into it."""
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        env = dict(session.env, QT_QPA_PLATFORM="xcb")
        folder = working_directory(session, build_tree)
        saved = os.path.join(folder, "lastgame.inf")
        with open(saved, "wb") as f:
            f.write(PREVIOUS_GAME)
        os.chmod(saved, 0o644)
        wrapper = unprivileged_wrapper(folder)
        if wrapper is None:
            os.chmod(folder, 0o755)
            print("skipped: no user namespace can be made here")
            return SKIP
        try:
            game, log = start_game(session, program, folder, env, wrapper)
            try:
                origin = title_to_board(session, game)
                click(session, centre(BOARD_EXIT, origin))
                wait_for("the title screen after Exit", lambda: board_window(session) is None and
                         screen_window(session, (SMALL_SCREEN,)))
                check_only_game_windows(session, game)
            except Failure:
                log.flush()
                print(open(log.name).read(), file=sys.stderr)
                raise
            with open(saved, "rb") as f:
                contents = f.read()
            check(contents == b"2\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n",
                  "the saved game holds %r" % contents)
            check(sorted(os.listdir(folder)) == ["Images", "lastgame.inf", "wav"],
                  "files left behind: %s" % os.listdir(folder))
        finally:
            os.chmod(folder, 0o755)
        print("a folder that takes no new file: Exit wrote the game into the saved game in place")


# The title screen at the zoom a test's settings file names, and one step smaller.
TITLE_AT_1_25 = (454, 548)


def settings_in_place(scenario, program, build_tree):
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        config = session.folder("config")
        settings = os.path.join(session.folder("config/brinemark"), "brinemark.conf")
        named_zoom = b"[window]\nzoom=1.25\n"
        if scenario == "pipe-settings":
            os.mkfifo(settings)
        elif scenario == "large-settings":
            with open(settings, "wb") as f:  # some 10 MB
                f.write(named_zoom + b"".join(b"key%d=%d\n" % (k, k) for k in range(800000)))
        else:
            kept = os.path.join(session.folder("dotfiles"), "brinemark.conf")
            with open(kept, "wb") as f:
                f.write(named_zoom)
            os.symlink(kept, settings)
        before = open(settings, "rb").read() if scenario == "large-settings" else None
        env = dict(session.env, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config)
        game, log = start_game(session, program, working_directory(session, build_tree), env)
        try:
            # A file that is not read leaves the layout's own size.
            size = TITLE_AT_1_25 if scenario == "linked-settings" else SMALL_SCREEN
            _, origin = wait_for("the title screen", lambda: screen_window(session, (size,)), timeout=20)
            time.sleep(0.5)
            session.run(["xdotool", "mousemove", str(origin[0] + 10), str(origin[1] + 10),
                         "key", "ctrl+minus"])
            wait_for("the title screen a zoom step smaller",
                     lambda: screen_window(session, (size,)) is None and game.poll() is None)
            time.sleep(0.5)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        if scenario == "pipe-settings":
            check(stat.S_ISFIFO(os.lstat(settings).st_mode), "the pipe was replaced")
        elif scenario == "large-settings":
            check(open(settings, "rb").read() == before, "the large settings file was written")
        else:
            check(os.path.islink(settings), "the link was replaced")
            check("zoom=1\n" in open(kept).read(), "the linked file holds %r" % open(kept).read())
        print("%s: the title came up, the zoom changed, the file in place kept" % scenario)


def game_number(k):
    """The record save_loop writes as game k, as the file's bytes."""
    seats = 2 + k % 3
    fields = [seats, k % seats, 1 + (k // 3) % 4, 0, k % 49, k // 49 % 49, k // 2401 % 49, 0, 1, k % 2]
    return b"".join(b"%d\r\n" % v for v in fields)


def killed_while_saving(save_loop):
    kills = 200
    rng = random.Random(int(os.environ.get("BRINEMARK_FAULT_SEED", "1")))
    with Session() as session:
        folder = session.folder("play")
        saved = os.path.join(folder, "lastgame.inf")
        last = -1
        for n in range(kills):
            writer = subprocess.Popen([save_loop, folder], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            check(writer.stdout.readline() == b"saving\n", "the save loop did not start")
            time.sleep(rng.uniform(0.0005, 0.03))
            writer.send_signal(signal.SIGKILL)
            _, errors = writer.communicate()
            check(writer.returncode == -signal.SIGKILL, "the save loop stopped by itself: %s" % errors.decode())
            if not os.path.exists(saved):
                check(last < 0, "kill %d: the saved game is gone" % n)
                continue
            with open(saved, "rb") as f:
                contents = f.read()
            lines = contents.split(b"\r\n")
            check(len(lines) == 11 and lines[-1] == b"", "kill %d: a partial record %r" % (n, contents))
            k = int(lines[4]) + 49 * (int(lines[5]) + 49 * int(lines[6]))
            check(contents == game_number(k), "kill %d: a record no save wrote: %r" % (n, contents))
            check(k >= last, "kill %d: the saved game went back from game %d to %d" % (n, last, k))
            last = k
        leftovers = [name for name in os.listdir(folder) if name != "lastgame.inf"]
        check(last > 0, "no game was saved in %d runs" % kills)
        # Each run's saves remove what the runs before it left: at most the last kill's is there.
        check(len(leftovers) <= 1, "temporary files left by the kills: %s" % leftovers)
        print("killed %d times while saving: every file a complete record, last game %d, "
              "%d temporary files left by the kills" % (kills, last, len(leftovers)))


def test():
    scenario = sys.argv[1]
    if scenario == "killed-while-saving":
        return killed_while_saving(os.path.abspath(sys.argv[2]))
    program, build_tree = os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if scenario == "read-only-folder":
        return read_only_folder(program, build_tree)
    if scenario == "shared-folder":
        return shared_folder(program, build_tree)
    if scenario == "no-images":
        return play_through(scenario, program, build_tree, leave_out=("images",))
    if scenario == "no-sounds":
        return play_through(scenario, program, build_tree, leave_out=("wav",))
    if scenario == "broken-picture":
        return play_through(scenario, program, build_tree, broken=("logo3.jpg", "opening.jpg", "logo2.jpg"))
    if scenario in ("pipe-saved-game", "folder-saved-game", "pipe-picture", "pipe-sound"):
        return something_in_place(scenario, program, build_tree)
    if scenario in ("pipe-settings", "large-settings", "linked-settings"):
        return settings_in_place(scenario, program, build_tree)
    if scenario == "no-audio-server":
        return play_through(scenario, program, build_tree,
                            extra_env={"PULSE_SERVER": "unix:/nonexistent/pulse/native"})
    raise Failure("no scenario " + scenario)


if __name__ == "__main__":
    main(test)
