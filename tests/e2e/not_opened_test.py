"""The real program under Xvfb where the desktop's handler, xdg-open, finds nothing to open the
rules document or the publisher's web address with: each click leaves exactly one line of the
program's own on standard error, naming what was not opened, and none of xdg-open's; no window
comes, and the game goes on.

usage: not_opened_test.py BRINEMARK_PROGRAM BUILD_TREE
Skips (77) when xdg-open is missing or something here opens a document after all."""

import os
import shutil
import sys
import time

from e2e_support import (OPTIONS_RULES, RULES_DOCUMENT, RULES_NEXT, SCREEN_H, SCREEN_W, SKIP, TITLE_OK, Failure,
                         Session, centre, check, click, main, mapped_windows, one_window, scratch_working_directory,
                         wait_for)

OPTIONS_WEB_ADDRESS = (720, 5640, 3315, 375)
OPTIONS_SIZE, PAGE_SIZE = (363, 438), (800, 600)


def window_of_size(session, size, unlike=()):
    """The one window showing a screen of that size, on the desktop or on the backdrop, and where
    the screen stands."""
    found = one_window(session, size=size, unlike=unlike)
    return (found[0], found[1][:2]) if found else None


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not shutil.which("xdg-open"):
        print("skipped: no xdg-open here")
        return SKIP
    with Session() as session:
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        play = scratch_working_directory(session, build_tree)
        document = os.path.join(play, "Brinemark Rules.doc")
        os.symlink(os.path.join(build_tree, "Brinemark Rules.doc"), document)
        # No desktop, no applications' entries, no browser named: xdg-open has nothing to go to.
        env = {k: v for k, v in session.env.items() if k not in ("BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION")}
        env.update(QT_QPA_PLATFORM="xcb", XDG_DATA_DIRS=session.folder("no-data"),
                   XDG_DATA_HOME=session.folder("no-data-home"), PATH="/usr/bin:/bin")
        probe = session.run(["xdg-open", document], env=env, timeout=20)
        if probe.returncode == 0:
            print("skipped: xdg-open opens the document here")
            return SKIP
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=play, env=env)

        def mapped():
            return {w for w, _, _ in mapped_windows(session)}

        def ours(needle):
            log.flush()
            with open(log.name) as written:
                return [line for line in written if "could not be opened" in line and needle in line]

        try:
            title, origin = wait_for("the title screen", lambda: window_of_size(session, OPTIONS_SIZE))
            time.sleep(0.5)
            click(session, centre(TITLE_OK, origin))
            options, origin = wait_for("the options screen", lambda: window_of_size(session, OPTIONS_SIZE, (title,)))
            time.sleep(0.5)
            before = mapped()
            click(session, centre(OPTIONS_WEB_ADDRESS, origin))
            wait_for("the web address's failure on standard error", lambda: ours("web address"))
            time.sleep(0.5)  # room for a window that should not come
            check(mapped() == before, "a window came with the failure: %s" % (mapped() - before))
            click(session, centre(OPTIONS_RULES, origin))
            seen = {title, options}
            for page in (1, 2, 3):
                window, page_origin = wait_for("rules page %d" % page, lambda: window_of_size(session, PAGE_SIZE, seen))
                seen.add(window)
                time.sleep(0.3)
                if page < 3:
                    click(session, centre(RULES_NEXT, page_origin))
            before = mapped()
            click(session, centre(RULES_DOCUMENT, page_origin))
            wait_for("the document's failure on standard error", lambda: ours(document))
            time.sleep(1.0)  # room for a second line, or a window, that should not come
            check(game.poll() is None, "the program ended")
            check(len(ours("web address")) == 1 and len(ours(document)) == 1, "a failure was reported more than once")
            log.flush()
            written = open(log.name).read()
            check("xdg-open" not in written and "not found" not in written, "xdg-open's own lines: %r" % written)
            check(mapped() == before, "a window came with the failure: %s" % (mapped() - before))
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        print("nothing opens the document or the address: one line of ours for each, none of xdg-open's")


if __name__ == "__main__":
    main(test)
