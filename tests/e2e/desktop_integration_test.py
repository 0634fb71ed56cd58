"""The program as the desktop sees it, under Xvfb with real clicks. --help and --version answer
without a display. Then it is started as in a Wayland session whose compositor does not answer,
with XWayland, no platform chosen, and no program on PATH to open documents: it runs as an X
client, and every window it maps (title, options, the three rules pages and the board, all but
the title filling the display on the backdrop) carries WM_CLASS "brinemark", "Brinemark", as the
menu entry's StartupWMClass expects, and an icon. The rules document, which
nothing can open, maps no window: one line on standard error names it, and the page stays usable.

usage: desktop_integration_test.py BRINEMARK_PROGRAM BUILD_TREE SOURCE_TREE [SCREENSHOT_FOLDER]"""

import os
import subprocess
import sys
import time

from e2e_support import (OPTIONS_RULES, OPTIONS_TWO_PLAYERS, RULES_DOCUMENT, RULES_NEXT, SCREEN_H, SCREEN_W, TITLE_OK,
                         TITLE_SIZE, Failure, Screenshot, Session, centre, check, click, main, scratch_working_directory,
                         screen_in, wait_for)

RULES_EXIT = (11160, 60, 735, 375)
PAGE_SIZE = (800, 600)
DISPLAY = (SCREEN_W, SCREEN_H)


def answers_without_display(program):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "xcb"  # a display would be needed, and is not there
    for option, expected in (("--help", "Usage: brinemark [options]"), ("-h", "--version"), ("--version", "Brinemark 0.1")):
        done = subprocess.run([program, option], env=env, capture_output=True, text=True, timeout=20)
        check(done.returncode == 0, "%s ended with %d: %s" % (option, done.returncode, done.stderr))
        check(expected in done.stdout, "%s printed %r" % (option, done.stdout))
    done = subprocess.run([program, "--no-such-option"], env=dict(env, QT_QPA_PLATFORM="offscreen"),
                          capture_output=True, text=True, timeout=20)
    check(done.returncode == 1 and "no-such-option" in done.stderr,
          "an unknown option ended with %d: %r" % (done.returncode, done.stderr))


def startup_wm_class(source_tree):
    with open(os.path.join(source_tree, "packaging", "org.example.Brinemark.desktop.in"), encoding="utf-8") as entry:
        for line in entry:
            if line.startswith("StartupWMClass="):
                return line.rstrip("\n").split("=", 1)[1]
    raise Failure("the menu entry names no StartupWMClass")


class Windows:
    """The program's mapped windows, each checked for its class and icon the first time seen."""

    def __init__(self, session, pid, wm_class):
        self.session, self.pid, self.wm_class = session, pid, wm_class
        self.checked = {}

    def mapped(self):
        found = {}
        for window in self.session.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)]).stdout.split():
            shape = self.session.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout
            values = dict(line.split("=", 1) for line in shape.split())
            name = self.session.run(["xdotool", "getwindowname", window]).stdout.rstrip("\n")
            found[window] = (tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")), name)
        return found

    def check_names(self, window, what):
        if window in self.checked:
            return
        props = self.session.run(["xprop", "-id", window, "WM_CLASS", "_NET_WM_ICON"]).stdout
        check('WM_CLASS(STRING) = "brinemark", "Brinemark"' in props, "%s: %s" % (what, props[:200]))
        check(self.wm_class in ("brinemark", "Brinemark"), "StartupWMClass %s is not the windows' class" % self.wm_class)
        for size in (16, 32, 48):
            check("Icon (%d x %d)" % (size, size) in props, "%s has no %d-pixel icon" % (what, size))
        self.checked[window] = what

    def new_one(self, what, seen, size=None):
        """Waits for one mapped window not among seen (of that size, when given); checks its names."""
        def probe():
            fresh = {w: g for w, g in self.mapped().items() if w not in seen and (size is None or g[0][2:] == size)}
            return fresh if len(fresh) == 1 else None
        window, (geometry, name) = next(iter(wait_for(what, probe).items()))
        self.check_names(window, what)
        return window, geometry, name


def test():
    program, build_tree, source_tree = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    answers_without_display(program)

    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        play = scratch_working_directory(session, build_tree)
        os.symlink(os.path.join(build_tree, "Brinemark Rules.doc"), os.path.join(play, "Brinemark Rules.doc"))
        # A Wayland session that has XWayland, no platform chosen, and nothing that opens a document.
        env = {k: v for k, v in session.env.items() if k != "QT_QPA_PLATFORM"}
        env.update(WAYLAND_DISPLAY="wayland-brinemark-test", XDG_SESSION_TYPE="wayland", PATH=session.folder("bin"))
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=play, env=env)
        windows = Windows(session, game.pid, startup_wm_class(source_tree))
        try:
            title, (left, top, _, _), _ = windows.new_one("the title screen", ())
            click(session, centre(TITLE_OK, (left, top)))
            options, shape, _ = windows.new_one("the options screen", (title,), DISPLAY)
            left, top, _, _ = screen_in(shape, TITLE_SIZE)
            click(session, centre(OPTIONS_RULES, (left, top)))
            seen = {title, options}
            for page in (1, 2, 3):
                window, shape, _ = windows.new_one("rules page %d" % page, seen, DISPLAY)
                left, top, _, _ = screen_in(shape, PAGE_SIZE)
                seen.add(window)
                if page < 3:
                    click(session, centre(RULES_NEXT, (left, top)))
            page3, page_origin = window, (left, top)
            click(session, centre(RULES_DOCUMENT, page_origin))
            document = os.path.join(play, "Brinemark Rules.doc")

            def reported():
                log.flush()
                with open(log.name) as written:
                    return [line for line in written if "could not be opened" in line and document in line]
            check(len(wait_for("the failure on standard error", reported)) == 1, "the failure is reported more than once")
            time.sleep(0.5)  # room for a window the failure should not bring
            check(not set(windows.mapped()) - seen, "a window came with the failure: %s" % (set(windows.mapped()) - seen))
            shot = Screenshot(session, SCREEN_W, SCREEN_H)
            if shots:
                shot.save_png(session, os.path.join(shots, "rules_document_not_opened.png"))

            click(session, centre(RULES_EXIT, page_origin))
            wait_for("the rules page to close", lambda: page3 not in windows.mapped())
            left, top, _, _ = screen_in(windows.mapped()[options][0], TITLE_SIZE)
            click(session, centre(OPTIONS_TWO_PLAYERS, (left, top)))
            windows.new_one("the board", seen, DISPLAY)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(len(windows.checked) == 6, "windows checked: %s" % sorted(windows.checked.values()))
        check(game.poll() is None, "the program ended")


if __name__ == "__main__":
    main(test)
