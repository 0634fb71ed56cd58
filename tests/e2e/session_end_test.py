"""The real program under Xvfb as the desktop session ends: SIGTERM, SIGHUP or SIGINT.

  boards  - a game restarted on each board (two, three and four seats, and the computer's) and
            in play there: each signal writes the game in play, as the board's Exit would, and the
            program ends with status 0; SIGTERM twice in a row still leaves one whole record.
  no-game - on the title screen and on the options screen a signal ends the program with
            status 0 and leaves the saved game as it was.
  session-manager - a game in play on a board when an X session manager asks the program to
            save itself for the end of the session: the game is saved, the program ends with 0.
  display-lost - the X server ends (SIGTERM or SIGKILL) while a game is in play, mid-roll, with
            the dice settled, or on the computer's turn: the game in play is saved as a signal
            saves it, and the program ends (with status 1, as Qt ends it).
  crash   - SIGSEGV or SIGABRT during a restarted game: the game in play is saved before the
            program dies of that signal; on the title screen the saved game is left as it was.
  sound-server-stopped - the audio server stopped (SIGSTOP) as a throw's sound plays: SIGTERM
            still saves the game in play and ends the program within 1 s.
  file-size-limit - under a file-size limit smaller than a saved game, Exit leaves the saved game
            as it was and the program goes on: a second game starts and ends the same way.

The saved game the program starts from is written with bare line feeds, which the program reads
but never writes: a record in the program's own form shows that it was written again.

usage: session_end_test.py boards|no-game|session-manager|display-lost|crash|file-size-limit|sound-server-stopped BRINEMARK_PROGRAM BUILD_TREE SESSION_MANAGER_PROBE"""

import contextlib
import os
import signal
import subprocess
import sys
import time

from e2e_support import (BOARD_EXIT, SKIP, THROW_BUTTON, TITLE_OK, TITLE_RESTART, Game, Session, audio_server_pid, check,
                         main, start_audio_server, stop_audio_server)


def record(fields, ending):
    return b"".join(b"%d%s" % (value, ending) for value in fields)


# (what, the saved position: seats, seat, round, computer, four totals, sound, backdrop; signals)
BOARDS = [
    ("two seats, SIGTERM", (2, 1, 3, 0, 17, 9, 0, 0, 1, 1), [signal.SIGTERM]),
    ("three seats, SIGHUP", (3, 2, 2, 0, 4, 11, 7, 0, 1, 0), [signal.SIGHUP]),
    ("four seats, SIGINT", (4, 2, 3, 0, 14, 9, 0, 21, 1, 1), [signal.SIGINT]),
    ("the computer's board during its turn, SIGTERM", (2, 1, 2, 1, 20, 3, 0, 0, 1, 1), [signal.SIGTERM]),
    ("two seats, SIGTERM twice", (2, 0, 4, 0, 30, 28, 0, 0, 1, 1), [signal.SIGTERM, signal.SIGTERM]),
]


def ended_with(game, what, status):
    try:
        game.process.wait(10)
    except subprocess.TimeoutExpired:
        check(False, "%s: the program did not end" % what)
    statuses = status if isinstance(status, tuple) else (status,)
    check(game.process.returncode in statuses, "%s: the program ended with status %d" % (what, game.process.returncode))


def ended_with_zero(game, what):
    ended_with(game, what, 0)


def ended_in_play(program, build_tree, what, position, end, status, session=None):
    """Restarts the saved position, has end(session, game, board's origin) end the program in play,
    and checks it ended with status and saved the game in play, with nothing left beside it."""
    with contextlib.nullcontext(session) if session else Session() as session:
        game = Game(session, program, build_tree)
        saved = os.path.join(game.folder, "lastgame.inf")
        with open(saved, "wb") as file:
            file.write(record(position, b"\n"))
        try:
            game.click(TITLE_RESTART, game.title())
            end(session, game, game.board())
            ended_with(game, what, status)
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            raise
        contents = open(saved, "rb").read()
        check(contents == record(position, b"\r\n"), "%s: saved %r" % (what, contents))
        check(sorted(os.listdir(game.folder)) == ["Images", "lastgame.inf", "wav"],
              "%s: files left behind: %s" % (what, os.listdir(game.folder)))
        print("%s: the game in play was saved, status %d" % (what, game.process.returncode))


def signal_on_board(program, build_tree, what, position, signals, status=0):
    def end(session, game, origin):
        if position[3] == 0:
            game.click(THROW_BUTTON, origin)  # a turn in progress
        time.sleep(0.5)
        for number in signals:
            os.kill(game.process.pid, number)
    ended_in_play(program, build_tree, what, position, end, status)


# (what, the saved position, the fatal signal)
CRASHES = [
    ("three seats mid-roll, SIGSEGV", (3, 2, 2, 0, 4, 11, 7, 0, 1, 0), signal.SIGSEGV),
    ("the computer's board during its turn, SIGABRT", (2, 1, 2, 1, 20, 3, 0, 0, 1, 1), signal.SIGABRT),
]


def died_of(number):
    """The statuses of a program that died of the signal: a sanitizer reports a SIGSEGV and exits with 1."""
    return (-number, 1) if "ASAN_OPTIONS" in os.environ and number == signal.SIGSEGV else (-number,)


# (what, the saved position, how long after Throw Dice the server ends, its signal)
DISPLAY_LOSSES = [
    ("two seats mid-roll, the server killed", (2, 1, 3, 0, 17, 9, 0, 0, 1, 1), 0.3, signal.SIGKILL),
    ("three seats with the dice settled, the server ended", (3, 2, 2, 0, 4, 11, 7, 0, 1, 0), 2.5, signal.SIGTERM),
    ("the computer's board during its turn, the server killed", (2, 1, 2, 1, 20, 3, 0, 0, 1, 1), None, signal.SIGKILL),
]


def display_lost_on_board(program, build_tree, what, position, after_throw, number):
    def end(session, game, origin):
        if after_throw is None:
            time.sleep(1.5)  # the computer's throw has started
        else:
            game.click(THROW_BUTTON, origin)
            time.sleep(after_throw)
        session.display_server.send_signal(number)
    # Qt's own status after its message; a sanitizer's report would change it.
    ended_in_play(program, build_tree, what, position, end, 1)


def signal_without_game(program, build_tree, where, number, status=0):
    with Session() as session:
        game = Game(session, program, build_tree)
        saved = os.path.join(game.folder, "lastgame.inf")
        earlier = record(BOARDS[0][1], b"\n")
        with open(saved, "wb") as file:
            file.write(earlier)
        before = os.stat(saved)
        try:
            origin = game.title()
            if where == "options":
                game.click(TITLE_OK, origin)
                game.options()
            time.sleep(0.5)
            os.kill(game.process.pid, number)
            ended_with(game, where, status)
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            raise
        after = os.stat(saved)
        check(open(saved, "rb").read() == earlier and (after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns),
              "%s: the saved game was written" % where)
        print("%s, %s: nothing written, status %d" % (where, signal.Signals(number).name, game.process.returncode))


def saved_for_the_session_manager(program, build_tree, manager_probe):
    position = (3, 1, 3, 0, 12, 20, 8, 0, 1, 1)
    with Session() as session:
        manager = session.start([manager_probe], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        heard = manager.stdout.readline().split()
        check(heard[:1] == ["listening"], "the session manager did not start: %r" % heard)
        session.env["SESSION_MANAGER"] = heard[1]
        game = Game(session, program, build_tree)
        saved = os.path.join(game.folder, "lastgame.inf")
        with open(saved, "wb") as file:
            file.write(record(position, b"\n"))
        try:
            check(manager.stdout.readline().strip() == "registered", "the program did not join the session")
            game.click(TITLE_RESTART, game.title())
            game.click(THROW_BUTTON, game.board())
            time.sleep(0.5)
            manager.stdin.write("save\n")
            manager.stdin.flush()
            ended_with_zero(game, "asked to save")
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            manager.stdin.close()
            print("session manager:", manager.stdout.read(), file=sys.stderr)
            raise
        contents = open(saved, "rb").read()
        check(contents == record(position, b"\r\n"), "asked to save: saved %r" % contents)
        print("asked to save by the session manager: the game in play was saved, status 0")


def saved_past_the_size_limit(program, build_tree):
    position = (2, 1, 3, 0, 17, 9, 0, 0, 1, 1)
    earlier = record(position, b"\n")
    with Session() as session:
        # Smaller than any saved game: every save goes past it.
        game = Game(session, program, build_tree, wrapper=("prlimit", "--fsize=8", "--"))
        saved = os.path.join(game.folder, "lastgame.inf")
        with open(saved, "wb") as file:
            file.write(earlier)
        try:
            for attempt in ("first", "second"):
                game.click(TITLE_RESTART, game.title())
                game.click(BOARD_EXIT, game.board())
                game.title()
                time.sleep(0.5)
                check(game.process.poll() is None, "%s Exit: the program ended with status %s" % (attempt, game.process.poll()))
                check(open(saved, "rb").read() == earlier, "%s Exit: the saved game changed" % attempt)
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            raise
        check(sorted(os.listdir(game.folder)) == ["Images", "lastgame.inf", "wav"],
              "files left behind: %s" % os.listdir(game.folder))
        print("past the file-size limit: each Exit failed as on a full disk, the saved game kept, the program went on")


def sigterm_with_the_sound_server_stopped(program, build_tree):
    position = (2, 1, 3, 0, 17, 9, 0, 0, 1, 1)
    with Session() as session:
        if not start_audio_server(session):
            print("SKIPPED: no PulseAudio server could be started", file=sys.stderr)
            return SKIP
        server = audio_server_pid(session)
        try:
            def end(session, game, origin):
                time.sleep(0.5)
                os.kill(server, signal.SIGSTOP)
                game.click(THROW_BUTTON, origin)
                time.sleep(0.5)  # the throw's sound waits for the server
                game.process.send_signal(signal.SIGTERM)
                asked = time.monotonic()
                try:
                    game.process.wait(1.0)
                except subprocess.TimeoutExpired:
                    check(False, "the program did not end within 1 s of SIGTERM")
                print("ended %.2f s after SIGTERM" % (time.monotonic() - asked))
            ended_in_play(program, build_tree, "SIGTERM, the sound server stopped", position, end, 0, session)
        finally:
            os.kill(server, signal.SIGCONT)
            stop_audio_server(session)


def test():
    scenario, program, build_tree = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    if scenario == "boards":
        for what, position, signals in BOARDS:
            signal_on_board(program, build_tree, what, position, signals)
    elif scenario == "session-manager":
        saved_for_the_session_manager(program, build_tree, os.path.abspath(sys.argv[4]))
    elif scenario == "display-lost":
        for case in DISPLAY_LOSSES:
            display_lost_on_board(program, build_tree, *case)
    elif scenario == "crash":
        for what, position, number in CRASHES:
            signal_on_board(program, build_tree, what, position, [number], died_of(number))
        signal_without_game(program, build_tree, "title", signal.SIGSEGV, died_of(signal.SIGSEGV))
    elif scenario == "sound-server-stopped":
        return sigterm_with_the_sound_server_stopped(program, build_tree)
    elif scenario == "file-size-limit":
        saved_past_the_size_limit(program, build_tree)
    elif scenario == "no-game":
        signal_without_game(program, build_tree, "title", signal.SIGTERM)
        signal_without_game(program, build_tree, "options", signal.SIGHUP)
    else:
        check(False, "no scenario " + scenario)


if __name__ == "__main__":
    main(test)
