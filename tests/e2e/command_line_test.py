"""The real program under Xvfb started with Qt's own standard options: with each the game starts
(its title screen comes up, and neither the program's help nor its version is printed), and none
changes the zoom kept in the player's settings. A window size given with -geometry sets the
title screen's size for that run alone. A window system that cannot start (a platform that does
not exist, a display that does not answer) is told in one line, and the program ends with status 1.

usage: command_line_test.py BRINEMARK_PROGRAM BUILD_TREE"""

import os
import signal
import sys
import time

from e2e_support import (GAME_NAME, SCREEN_H, SCREEN_W, Failure, Session, check, main, mapped_windows, scratch_working_directory,
                         wait_for)

KEPT = b"[window]\nzoom=1.25\n"
TITLE_AT_KEPT_ZOOM, TITLE_AT_SMALLEST = (454, 548), (182, 219)

CASES = [
    (["-reverse"], TITLE_AT_KEPT_ZOOM),
    (["-geometry", "10x10"], TITLE_AT_SMALLEST),
    (["-sync"], TITLE_AT_KEPT_ZOOM),
    (["-visual", "TrueColor"], TITLE_AT_KEPT_ZOOM),
    (["-stylesheet", "STYLESHEET"], TITLE_AT_KEPT_ZOOM),
    (["-platformtheme", "gtk3", "-platformpluginpath", "/nonexistent"], TITLE_AT_KEPT_ZOOM),
    (["--style=Fusion", "-session", "brinemark-1"], TITLE_AT_KEPT_ZOOM),
]


# Options of a window system that cannot start, and what the one line must name.
NOT_STARTING = [
    (["-platform", "nosuch"], '"nosuch"'),
    (["-display", "NO_DISPLAY"], "NO_DISPLAY"),
]


def unused_display():
    return next(":%d" % n for n in range(9999, 9000, -1) if not os.path.exists("/tmp/.X11-unix/X%d" % n))


def title_of_size(session, size):
    found = [shape for _, name, shape in mapped_windows(session) if name == GAME_NAME and shape[2:] == size]
    return found[0] if found else None


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        config = session.folder("config")
        settings = os.path.join(session.folder("config/brinemark"), "brinemark.conf")
        with open(settings, "wb") as f:
            f.write(KEPT)
        stylesheet = os.path.join(session.root, "plain.qss")
        with open(stylesheet, "w") as f:
            f.write("QLabel { }\n")
        folder = scratch_working_directory(session, build_tree)
        env = dict(session.env, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config)
        for options, size in CASES:
            arguments = [stylesheet if option == "STYLESHEET" else option for option in options]
            what = " ".join(options)
            log_path = os.path.join(session.root, "program.log")
            with open(log_path, "w") as log:
                game = session.start_program([program] + arguments, log, cwd=folder, env=env)
            try:
                wait_for("the title screen with %s" % what,
                         lambda: title_of_size(session, size) or game.poll() is not None)
                check(game.poll() is None, "%s: the program ended with status %s" % (what, game.poll()))
                time.sleep(0.3)
                game.send_signal(signal.SIGTERM)
                game.wait(10)
                check(game.returncode == 0, "%s: the program ended with status %d" % (what, game.returncode))
            except Failure:
                print(open(log_path).read(), file=sys.stderr)
                raise
            output = open(log_path).read()
            check("Usage:" not in output and "Brinemark 0.1" not in output, "%s printed %r" % (what, output))
            check(open(settings, "rb").read() == KEPT, "%s: the settings now hold %r" % (what, open(settings).read()))
            print("%s: the game started; the kept zoom stays" % what)
        no_display = unused_display()
        for options, named in NOT_STARTING:
            arguments = [no_display if option == "NO_DISPLAY" else option for option in options]
            named = named.replace("NO_DISPLAY", no_display)
            done = session.run([program] + arguments, cwd=folder, env=env, timeout=30)
            what = " ".join(arguments)
            lines = done.stderr.splitlines()
            check(done.returncode == 1, "%s: the program ended with status %d: %r" % (what, done.returncode, done.stderr))
            check(len(lines) == 1 and lines[0].startswith("brinemark: ") and named in lines[0],
                  "%s: the program wrote %r" % (what, done.stderr))
            print("%s: %s, status 1" % (what, lines[0]))


if __name__ == "__main__":
    main(test)
