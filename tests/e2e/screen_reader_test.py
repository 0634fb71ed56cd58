"""What a screen reader finds: the real program under Xvfb with a D-Bus session and the
accessibility bus of at-spi2-core, read by a real AT-SPI client (pyatspi). Each screen is a
window with a name; its buttons and check boxes come with their names and roles, the dice with
face and place, the score boxes with seat and total. Buttons pressed through the AT-SPI action
interface (OK, "The Rules", Exit, "2 players", Throw Dice) take the game on, and the dice report
their new faces: once they settle, dice that read the same face look the same on the screen and
dice of different faces differ. The events a reader receives during one whole turn, played on
from the keyboard, tell the game: each banner and result once as it changes, each die's face
once as it settles and never a passing rolling face, and the picked die takes the focus.

usage: screen_reader_test.py BRINEMARK_PROGRAM BUILD_TREE"""

import os
import re
import sys
import time

from e2e_support import (SCREEN_H, SCREEN_W, Failure, Screenshot, Session, check, main, scratch_working_directory,
                         wait_for)


class Reader:
    """The AT-SPI view of one program, as a screen reader has it."""

    def __init__(self, pyatspi, pid):
        self.pyatspi, self.pid = pyatspi, pid

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:  # an application that went away as it was read
                continue
        return None

    def windows(self):
        """{name: [window]} of the program's windows that are showing."""
        app = self.application()
        found = {}
        if app is None:
            return found
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.getState().contains(self.pyatspi.STATE_SHOWING):
                found.setdefault(window.name, []).append(window)
        return found

    def controls(self, window):
        """[(role, name, states)] of the window's showing controls, in the tree's order."""
        listed = []
        for i in range(window.childCount):
            node = window.getChildAtIndex(i)
            if node is None:
                continue
            states = node.getState()
            if states.contains(self.pyatspi.STATE_SHOWING):
                listed.append((node.getRoleName(), node.name, states))
        return listed

    def window_with(self, name):
        """The showing window that has a control of that name."""
        def probe():
            for windows in self.windows().values():
                for window in windows:
                    if any(control[1] == name for control in self.controls(window)):
                        return window
            return None
        return wait_for("a window with " + name, probe)

    def press(self, window, name):
        for i in range(window.childCount):
            node = window.getChildAtIndex(i)
            if node is not None and node.name == name:
                action = node.queryAction()
                names = [action.getName(k) for k in range(action.nActions)]
                check("Press" in names or "press" in names, "%s offers %s" % (name, names))
                action.doAction(names.index("Press") if "Press" in names else names.index("press"))
                return
        raise Failure("no control named " + name)


class EventLog:
    """The events the program sends a reader, as (kind, role, name or new name), in order."""

    NAME_CHANGE = "object:property-change:accessible-name"
    KINDS = (NAME_CHANGE, "focus:", "object:state-changed:focused", "object:state-changed:showing",
             "object:text-changed", "object:children-changed", "object:property-change:accessible-value")

    def __init__(self, pyatspi, pid):
        from gi.repository import GLib
        self.pyatspi, self.pid, self.context = pyatspi, pid, GLib.MainContext.default()
        self.events, self.recording = [], False
        pyatspi.Registry.registerEventListener(self.received, *self.KINDS)

    def received(self, event):
        if not self.recording:
            return
        try:
            source = event.source
            if source.get_process_id() != self.pid:
                return
            kind = str(event.type)
            # The notices a window announces with are for a reader to speak: spoken_game_test.py
            # hears them from Orca.
            if source.getRoleName() == "notification":
                return
            if kind.startswith("object:state-changed:"):
                kind = "%s=%d" % (kind, event.detail1)
            name = event.any_data if isinstance(event.any_data, str) else source.name
            self.events.append((kind, source.getRoleName(), str(name)))
        except Exception:  # a control that went away as it was read
            pass

    def pump(self, seconds=0.0):
        """Delivers the events the bus holds, for at least the seconds given."""
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def wait_for(self, what, probe, timeout=10.0):
        def pumped():
            self.pump()
            return probe()
        return wait_for(what, pumped, timeout=timeout, interval=0.05)

    def names_given(self, pattern):
        return [name for kind, _, name in self.events if kind == self.NAME_CHANGE and re.fullmatch(pattern, name)]


def die_names(reader, board):
    return sorted(n for _, n, _ in reader.controls(board) if n.startswith("Die "))


def play_turn_from_keyboard(reader, board, log, session):
    """After the turn's first throw, picks dice and sets 6, 5 and 4 on the officers and the rest on
    CREW and CARGO, throwing again from the keyboard, until the turn is over."""
    picks = []

    def key(*keys):
        """Types the keys while the reader listens, so that it reads each control as it is told of it."""
        for k in keys:
            if k.isdigit() and (not picks or picks[-1] != k):
                picks.append(k)
        typing = session.start(["xdotool", "key", "--delay", "150"] + list(keys))
        while typing.poll() is None:
            log.pump(0.02)
    settled = re.compile(r"Die (\d): ([1-6]), (at home|on \w+)(, picked)?")
    for throw in range(1, 4):
        if log.names_given("TURN OVER"):
            return picks
        if throw > 1:
            key("space")
        last = [None]

        def still():
            """The dice's names, once they have not changed for most of a second."""
            log.pump(0.8)
            names = die_names(reader, board)
            same = names if names == last[0] and all(settled.fullmatch(n) for n in names) else None
            last[0] = names
            return same
        wait_for("the dice to settle", still, timeout=10, interval=0)
        log.pump(0.5)  # the last face's events
        if log.names_given("TURN OVER"):
            return picks
        key("1")  # a pick shows every time, whatever the faces
        log.pump(0.3)
        at_home = {}
        for name in die_names(reader, board):
            die, face, where, _ = settled.fullmatch(name).groups()
            if where == "at home":
                at_home.setdefault(int(face), []).append(die)
        placed = {n for n in die_names(reader, board) if " on " in n}
        for face, symbol in ((6, "s"), (5, "c"), (4, "m")):
            name = {6: "SHIP", 5: "CAPTAIN", 4: "MATE"}[face]
            if any(("on " + name) in n for n in placed):
                continue
            if not at_home.get(face):
                break
            key(at_home[face].pop(), symbol)
            placed.add("on " + name)
        else:
            rest = [die for dice in at_home.values() for die in dice]
            for die, symbol in zip(rest, ("r", "g")):
                key(die, symbol)
        log.pump(0.3)
    return picks


def check_turn_events(log, picks):
    """What a reader heard of one whole turn of Orange's, up to Magenta's banner."""
    events = log.events
    names = [name for kind, _, name in events if kind == log.NAME_CHANGE]
    check(names.count("TURN OVER") == 1, "TURN OVER announced %d times" % names.count("TURN OVER"))
    scored = log.names_given(r"\d+ SCORED")
    check(len(scored) == 1, "the turn's result announced as %s" % scored)
    check(names.count("MAGENTA TO PLAY") == 1, "the next seat's banner announced %d times"
          % names.count("MAGENTA TO PLAY"))
    check(names.index("TURN OVER") < names.index("MAGENTA TO PLAY"), "the banners out of order: %s" % names)
    throws = log.names_given(r"THROW \d")
    check(throws == ["THROW %d" % (i + 1) for i in range(len(throws))] and throws,
          "the throws announced as %s" % throws)
    # A die is heard as it settles, is picked, let go or set aside, never with a passing face: in
    # each throw, up to the next one or the end of the turn, a die is heard with one face at most.
    segment = 0
    faces = {}
    for name in names:
        if re.fullmatch(r"THROW \d|TURN OVER", name):
            segment += 1
        heard = re.fullmatch(r"Die (\d): ([1-6]), .*", name)
        if heard:
            faces.setdefault((segment, heard.group(1)), set()).add(heard.group(2))
    for (throw, die), heard in sorted(faces.items()):
        check(len(heard) == 1, "die %s heard with the faces %s in one throw" % (die, sorted(heard)))
    # Each die picked takes the focus as it is picked, and nothing else does.
    focus = [name for kind, _, name in events if kind == "focus:"]
    check(len(focus) == len(picks) and all(n.startswith("Die %s: " % d) for n, d in zip(focus, picks)),
          "the dice %s picked, the focus went to %s" % (picks, focus))


def expect_controls(reader, window, role, names):
    listed = {(r, n) for r, n, _ in reader.controls(window)}
    for name in names:
        check((role, name) in listed, "no %s %r in %s" % (role, name, sorted(listed)))


def settled_dice(reader, window):
    """{name: (x, y, width, height) on the screen} of the dice, once a second has not changed them."""
    def read():
        found = {}
        for i in range(window.childCount):
            node = window.getChildAtIndex(i)
            if node is not None and node.name.startswith("Die "):
                extents = node.queryComponent().getExtents(reader.pyatspi.DESKTOP_COORDS)
                found[node.name] = (extents.x, extents.y, extents.width, extents.height)
        return found
    last = [None]

    def unchanged():
        now = read()
        same = now if now == last[0] and len(now) == 5 else None
        last[0] = now
        return same
    return wait_for("the dice to settle", unchanged, timeout=10, interval=1.0)


def check_dice_look_as_named(reader, window, session):
    """Dice that read the same face look the same on the screen, and dice of different faces differ."""
    dice = settled_dice(reader, window)
    shot = Screenshot(session, SCREEN_W, SCREEN_H)
    looks = {name: bytes(b for y in range(top, top + height) for x in range(left, left + width)
                         for b in shot.pixel(x, y))
             for name, (left, top, width, height) in dice.items()}
    for a in dice:
        for b in dice:
            face_a, face_b = a.split(": ")[1].split(",")[0], b.split(": ")[1].split(",")[0]
            check((looks[a] == looks[b]) == (face_a == face_b),
                  "%r and %r look %s on the screen" % (a, b, "alike" if looks[a] == looks[b] else "different"))


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with Session() as session:
        session.start_xvfb()
        session.start_session_bus()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # reads the bus address as it loads

        env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=scratch_working_directory(session, build_tree), env=env)
        reader = Reader(pyatspi, game.pid)
        try:
            title = reader.window_with("OK")
            check(title.getRoleName() == "frame" and title.name == "Brinemark",
                  "the title screen is a %s named %r" % (title.getRoleName(), title.name))
            expect_controls(reader, title, "push button", ["Restart Previous Game", "OK", "Exit"])
            expect_controls(reader, title, "label", ["Brinemark \u00a9 2026 Brinemark Games"])
            reader.press(title, "OK")

            options = reader.window_with("2 players")
            expect_controls(reader, options, "push button",
                            ["The Rules", "1 player, against the computer", "2 players", "3 players", "4 players",
                             "Exit"])
            boxes = {n: s for r, n, s in reader.controls(options) if r == "check box"}
            check("Play Sound" in boxes and boxes["Play Sound"].contains(pyatspi.STATE_CHECKED),
                  "no checked Play Sound box: %s" % sorted(boxes))
            check("Hide Desktop" in boxes, "no Hide Desktop box: %s" % sorted(boxes))

            reader.press(options, "The Rules")
            rules = reader.window_with(">> Next Page")
            expect_controls(reader, rules, "push button", ["Exit", ">> Next Page"])
            reader.press(rules, "Exit")
            wait_for("the rules page to close", lambda: not any(
                c[1] == ">> Next Page" for ws in reader.windows().values() for w in ws for c in reader.controls(w)))

            reader.press(reader.window_with("2 players"), "2 players")
            board = reader.window_with("Throw Dice")
            check(board.name == "Brinemark", "the board is named %r" % board.name)
            expect_controls(reader, board, "push button", ["Throw Dice", "New Game", "Exit"])
            labels = [n for r, n, _ in reader.controls(board) if r == "label"]
            dice = sorted(n for n in labels if n.startswith("Die "))
            check(dice == ["Die %d: not thrown, at home" % i for i in range(1, 6)], "the dice read %s" % dice)
            for score in ("Orange: 0", "Magenta: 0"):
                check(score in labels, "no score box %r in %s" % (score, labels))

            heard = EventLog(pyatspi, game.pid)
            heard.recording = True
            reader.press(board, "Throw Dice")
            heard.wait_for("the throw's banner", lambda: any(n == "THROW 1" for _, n, _ in reader.controls(board)))

            def thrown():
                names = sorted(n for r, n, _ in reader.controls(board) if n.startswith("Die "))
                return names if all(re.fullmatch(r"Die \d: [1-6], at home", n) for n in names) else None
            dice = wait_for("the dice to show their faces", thrown, timeout=10)
            check(len(dice) == 5, "the dice after the throw: %s" % dice)
            check_dice_look_as_named(reader, board, session)

            try:
                picks = play_turn_from_keyboard(reader, board, heard, session)
                heard.wait_for("the next seat's banner", lambda: "MAGENTA TO PLAY" in heard.names_given(".*"),
                               timeout=10)
                heard.pump(1.0)
            finally:
                heard.recording = False
                print("What a reader heard of Orange's turn:")
                for kind, role, name in heard.events:
                    print("  %-40s %-12s %s" % (kind, role, name))
            check_turn_events(heard, picks)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(game.poll() is None, "the program ended")


if __name__ == "__main__":
    main(test)
