"""The real program in the desktop's language under Xvfb, read through the accessibility bus as a
screen reader reads it: LANGUAGE=de starts a German title screen; a German board plays a whole
turn with real clicks and keys, and its Exit saves the game; under LANGUAGE=fr the saved game
resumes in French, with the seat, the round and the score it was saved with.

  environment - the title screen's language under each way a desktop states its languages,
                and --lang choosing over them (the desktop's where --lang names no language
                the game knows).
  files-beside - the program installed beside translation files, one swapped for another
                language's and the others damaged: each language still reads as its own, as
                the texts are those built into the program.

usage: language_test.py [environment|files-beside] BRINEMARK_PROGRAM BUILD_TREE"""

import os
import random
import re
import shutil
import subprocess
import sys
import time

from e2e_support import (ACCESSIBLE, BOARD_EXIT, PLAYER_BUTTONS, SCREEN_H, SCREEN_W, SKIP, TITLE_EXIT,
                         TITLE_OK, TITLE_RESTART, Failure, Session, can_read_accessible_names, check, main,
                         THROW_BUTTON, Game, scratch_working_directory, wait_for)

NBSP = "\u00a0"


class LocalisedGame(Game):
    """The program on an X display and a session bus of its own, started again in the same game
    folder in each language asked for."""

    def __init__(self, session, program, build_tree):
        self.session = session
        self.program = program
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        session.start_session_bus()
        self.folder = scratch_working_directory(session, build_tree)
        self.log = open(os.path.join(session.root, "program.log"), "w")
        self.process = None
        self.title_window = None

    def start_program(self, language):
        """Starts the program with the desktop in that language, once the one before has ended."""
        check(self.process is None or self.process.poll() is not None, "the program before is still running")
        env = {k: v for k, v in self.session.env.items() if k not in ("LC_ALL", "LC_MESSAGES")}
        env.update(ACCESSIBLE, QT_QPA_PLATFORM="xcb", LANG="en_GB.UTF-8", LANGUAGE=language)
        self.process = self.session.start_program([self.program], self.log, cwd=self.folder, env=env)
        self.title_window = None

    def end_with_title_exit(self):
        self.click(TITLE_EXIT, self.title())
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            check(False, "the title screen's Exit did not end the program")
        check(self.process.returncode == 0, "exit status %d" % self.process.returncode)

    def names(self):
        return self.session.accessible_names()

    def shows(self, what, *names, timeout=10):
        """Waits until a screen reader finds every one of the names; returns all it finds."""
        def probe():
            found = self.names()
            return found if set(names) <= found else None
        try:
            return wait_for(what, probe, timeout=timeout, interval=0.3)
        except Failure:
            raise Failure("%s: missing %s among %s" % (what, sorted(set(names) - self.names()), sorted(self.names())))

    def faces(self):
        """The dice as the German board describes them: {die: face} for the thrown ones."""
        faces = {}
        for name in self.names():
            match = re.fullmatch(r"Würfel (\d): (\d), .*", name)
            if match:
                faces[int(match.group(1))] = int(match.group(2))
        return faces


def set_aside_by_keyboard(game, faces):
    """Sets every die on a symbol with the German board's keys, the initials of SCHIFF, KAPITÄN,
    MAAT, BESATZUNG and FRACHT: the 6, 5 and 4 on the first three, the other two on the last."""
    free = sorted(faces)
    keys = {}
    for face, key in ((6, "s"), (5, "k"), (4, "m")):
        die = next(d for d in free if faces[d] == face)
        free.remove(die)
        keys[die] = key
    keys[free[0]], keys[free[1]] = "b", "f"
    for die, key in sorted(keys.items()):
        game.session.run(["xdotool", "key", str(die), key])
        time.sleep(0.3)
    return faces[free[0]] + faces[free[1]]


def play_german_turn(game):
    title = game.title()
    found = game.shows("the German title screen", "Spiel fortsetzen", "Spielen", "Ende", "Brinemark-Titelbild")
    check("Restart Previous Game" not in found and "Exit" not in found, "English on the title screen: %s" % found)
    game.click(TITLE_OK, title)
    game.shows("the German options screen", "Wie viele Spieler?", "Die Regeln", "Mit Ton", "2 Spieler")
    game.click(PLAYER_BUTTONS[1], game.options())
    board = game.board()
    game.shows("the German board", "ORANGE AM ZUG", "RUNDE 1 VON 4", "Würfeln", "SCHIFF", "KAPITÄN", "MAAT",
               "Orange: 0", "Magenta: 0")
    game.session.run(["xdotool", "key", "F1"])
    game.shows("the German list of keys", "Brinemark: Tasten", "Leertaste oder T", "Strg+N", "Esc")
    game.session.run(["xdotool", "key", "Escape"])
    wait_for("the list of keys to close", lambda: "Leertaste oder T" not in game.names(), interval=0.3)

    for throw in range(1, 4):
        game.click(THROW_BUTTON, board)
        game.shows("throw %d" % throw, "WURF %d" % throw)
        if throw < 3:
            time.sleep(2.3 if throw == 1 else 1.5)  # the first throw settles its last die after 2 s
    try:
        game.shows("the end of a turn without a 6, a 5 and a 4", "ZUG BEENDET", "0 PUNKTE", timeout=4)
        score = 0
    except Failure:
        faces = game.faces()
        check(len(faces) == 5 and {6, 5, 4} <= set(faces.values()),
              "the third throw neither ended the turn nor has a 6, a 5 and a 4: %s" % faces)
        score = set_aside_by_keyboard(game, faces)
    game.shows("the end of the turn", "ZUG BEENDET", "%d PUNKTE" % score, "Orange: %d" % score)
    game.shows("Magenta's turn", "MAGENTA AM ZUG", timeout=8)
    game.click(BOARD_EXIT, board)
    game.title()  # back on the title screen once the game is saved
    return score


def resume_in_french(game, score):
    title = game.title()
    game.shows("the French title screen", "Reprendre la partie", "Jouer", "Quitter")
    game.click(TITLE_RESTART, title)
    board = game.board()
    game.shows("the French board", "MAGENTA JOUE", "MANCHE 1 SUR 4", "Lancer les dés", "NAVIRE",
               "Orange%s: %d" % (NBSP, score), "Magenta%s: 0" % NBSP)
    game.click(BOARD_EXIT, board)
    game.title()


# The desktop's locale settings, the program's arguments, and the title screen's Exit as it reads.
ENVIRONMENTS = [
    ({"LANGUAGE": "de", "LANG": "en_GB.UTF-8"}, [], "Ende"),
    ({"LANGUAGE": "it:es", "LANG": "it_IT.UTF-8"}, [], "Salir"),
    ({"LANGUAGE": "en:de", "LANG": "de_DE.UTF-8"}, [], "Exit"),
    ({"LC_ALL": "fr_FR.UTF-8", "LANG": "de_DE.UTF-8"}, [], "Quitter"),
    ({"LC_MESSAGES": "de_DE.UTF-8", "LANG": "en_US.UTF-8"}, [], "Ende"),
    ({"LANG": "es_ES.UTF-8"}, [], "Salir"),
    ({"LANG": "C"}, [], "Exit"),
    ({"LANG": "nl_NL.UTF-8"}, [], "Exit"),
    ({"LANGUAGE": "de", "LANG": "de_DE.UTF-8"}, ["--lang", "fr"], "Quitter"),
    ({"LANG": "fr_FR.UTF-8"}, ["--lang", "en"], "Exit"),
    ({"LANG": "de_DE.UTF-8"}, ["--lang", "xx"], "Ende"),  # a language the game does not know
]
EXITS = {"Exit", "Ende", "Quitter", "Salir"}


def environment_test(program, build_tree):
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        session.start_session_bus()
        folder = scratch_working_directory(session, build_tree)
        log = open(os.path.join(session.root, "program.log"), "w")
        base = {k: v for k, v in session.env.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
        for settings, arguments, expected in ENVIRONMENTS:
            env = dict(base, QT_QPA_PLATFORM="xcb", **ACCESSIBLE, **settings)
            child = session.start_program([program] + arguments, log, cwd=folder, env=env)
            exits = wait_for("the title screen under %s %s" % (settings, arguments),
                             lambda: session.accessible_names() & EXITS, timeout=15, interval=0.3)
            check(exits == {expected}, "under %s %s the title screen reads %s" % (settings, arguments, exits))
            child.terminate()
            child.wait(10)
            wait_for("the program to leave the accessibility bus", lambda: not session.accessible_names(), timeout=10,
                     interval=0.2)


def damaged(contents, seed):
    """A copy with a few bytes past the header changed at random."""
    rng = random.Random(seed)
    damaged = bytearray(contents)
    for _ in range(8):
        damaged[rng.randrange(16, len(damaged))] = rng.randrange(256)
    return bytes(damaged)


def files_beside_test(program, build_tree):
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        session.start_session_bus()
        folder = scratch_working_directory(session, build_tree)
        # Laid out as an installation, where a program reading translation files would look.
        installed = os.path.join(session.folder("prefix/games"), "brinemark")
        shutil.copy(program, installed)
        files = session.folder("prefix/share/brinemark/translations")
        built = {code: open(os.path.join(build_tree, "translations", "brinemark_%s.qm" % code), "rb").read()
                 for code in ("de", "fr", "es")}
        beside = {"de": built["fr"], "fr": damaged(built["fr"], 1), "es": damaged(built["es"], 2)}
        for code, contents in beside.items():
            with open(os.path.join(files, "brinemark_%s.qm" % code), "wb") as f:
                f.write(contents)
        log = open(os.path.join(session.root, "program.log"), "w")
        env = dict(session.env, QT_QPA_PLATFORM="xcb", LANG="en_GB.UTF-8", **ACCESSIBLE)
        try:
            for code, expected in (("de", "Ende"), ("fr", "Quitter"), ("es", "Salir")):
                child = session.start_program([installed, "--lang", code], log, cwd=folder, env=env)
                exits = wait_for("the title screen in " + code, lambda: session.accessible_names() & EXITS,
                                 timeout=15, interval=0.3)
                check(exits == {expected}, "--lang %s: the title screen reads %s" % (code, exits))
                child.terminate()
                child.wait(10)
                check(child.returncode == 0, "--lang %s: the program ended with %d" % (code, child.returncode))
                wait_for("the program to leave the accessibility bus", lambda: not session.accessible_names(),
                         timeout=10, interval=0.2)
        except Exception:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise


def test():
    if sys.argv[1] == "files-beside":
        if not can_read_accessible_names():
            print("no accessibility bindings (python3-pyatspi)", file=sys.stderr)
            return SKIP
        return files_beside_test(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
    if sys.argv[1] == "environment":
        if not can_read_accessible_names():
            print("no accessibility bindings (python3-pyatspi)", file=sys.stderr)
            return SKIP
        return environment_test(os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not can_read_accessible_names():
        print("no accessibility bindings (python3-pyatspi)", file=sys.stderr)
        return SKIP
    with Session() as session:
        game = LocalisedGame(session, program, build_tree)
        try:
            game.start_program("de")
            score = play_german_turn(game)
            saved = game.saved_game()
            check(saved is not None and saved.split(b"\r\n")[:5] == [b"2", b"1", b"1", b"0", b"%d" % score],
                  "saved game: %r" % saved)
            game.end_with_title_exit()

            game.start_program("fr")
            resume_in_french(game, score)
            check(game.saved_game() == saved, "resuming in French changed the saved game")
            game.end_with_title_exit()
        except Exception:
            print(game.fail_log(), file=sys.stderr)
            raise


if __name__ == "__main__":
    main(test)
