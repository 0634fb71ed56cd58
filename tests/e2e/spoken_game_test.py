"""What a blind player hears: the real program read by the real screen reader, Orca, speaking
through speech-dispatcher and espeak-ng into a silent PulseAudio sink, under a window manager
(Orca follows the active window), its every utterance taken from the SPEECH OUTPUT lines of
its debug log. A game saved in the last round against the computer is restarted from the title
screen; one turn is played from the keyboard, the computer plays its turn, and the game ends.
What Orca said is checked against what a player hears, as the README lists it: each throw with
its five faces as the dice show them (read over AT-SPI), each placement, the turn's end with its
score, the new total and who plays next, the computer's placements and score, and the result;
each in order and once.

usage: spoken_game_test.py BRINEMARK_PROGRAM BUILD_TREE"""

import os
import re
import subprocess
import sys
import threading
import time

from e2e_support import ACCESSIBLE, Failure, Session, check, main, scratch_working_directory, wait_for
from screen_reader_test import Reader

# Orange to play in the last round against the computer, Orange 10, Magenta 12, sound off.
SAVED_GAME = b"2\r\n0\r\n4\r\n1\r\n10\r\n12\r\n0\r\n0\r\n0\r\n0\r\n"
TOTALS = {"Orange": 10, "Magenta": 12}
KEYS = dict(zip(("SHIP", "CAPTAIN", "MATE", "CREW", "CARGO"), "scmrg"))
OFFICERS = {"SHIP": 6, "CAPTAIN": 5, "MATE": 4}
THROW = re.compile(r"THROW (\d): ([1-6]), ([1-6]), ([1-6]), ([1-6]), ([1-6])")


def start_sound_server(session):
    """A PulseAudio with a null sink, into which the speech goes."""
    session.start(["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--system=false",
                   "--disallow-exit", "--load=module-native-protocol-unix",
                   "--load=module-null-sink sink_name=silent"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the sound server", lambda: session.run(["pactl", "info"]).returncode == 0)


def start_window_manager(session):
    session.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the window manager",
             lambda: "window id" in session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout)


class Speech:
    """What Orca says, as its debug log tells it. Orca writes the log through Python's buffered
    file, which a reader of a plain file sees late; to a terminal it writes each line as it ends,
    so the log goes to a pseudo-terminal read here as it comes."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(\{|$)")

    def __init__(self, copy_path):
        self._terminal, self._device = os.openpty()
        self.device = os.ttyname(self._device)
        self.copy_path = copy_path
        self._lines, self._lock = [], threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        with open(self.copy_path, "wb") as copy:
            while True:
                try:
                    chunk = os.read(self._terminal, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                copy.write(chunk)
                pending += chunk
                *lines, pending = pending.split(b"\n")
                said = [m.group(1) for m in map(self.LINE.search, (l.decode(errors="replace") for l in lines)) if m]
                with self._lock:
                    self._lines += said

    def utterances(self):
        with self._lock:
            return list(self._lines)

    def wait_for(self, what, pattern, after=0, timeout=15.0):
        """The first utterance from index `after` on that the pattern finds, and its index."""
        def heard():
            for index, said in enumerate(self.utterances()[after:], after):
                if re.search(pattern, said):
                    return index, said
            return None
        return wait_for("Orca to say " + what, heard, timeout=timeout, interval=0.1)


def faces_shown(reader, board):
    """{die: face} as the dice's accessible names tell them, wherever the dice lie."""
    shown = {}
    for role, name, _ in reader.controls(board):
        match = re.match(r"Die (\d): ([1-6]), ", name)
        if match and role != "notification":
            shown[int(match.group(1))] = int(match.group(2))
    return shown


def keyboard_turn(session, reader, board, speech, start):
    """Plays Orange's turn from the keyboard: 6, 5 and 4 go on the officers as they come, the rest
    on CREW and CARGO. Returns what a player must hear of it, in order."""
    expected = ["ORANGE TO PLAY", "ROUND 4 OF 4"]  # as the board opens
    placed = {}
    for throw in range(1, 4):
        session.run(["xdotool", "key", "space"])
        index, said = speech.wait_for("the throw", r"THROW %d: " % throw, after=start)
        start = index + 1
        spoken = check_throw_shown(reader, board, THROW.search(said).group(0))
        expected.append("THROW %d: %s" % (throw, ", ".join(map(str, spoken))))
        if throw == 3 and not set(OFFICERS.values()) <= set(spoken):
            scored = 0  # the throw itself ends the turn
            break
        faces = {die: face for die, face in enumerate(spoken, 1) if die not in placed}
        moves = []
        for symbol, face in OFFICERS.items():
            if symbol in placed.values():
                continue
            die = next((d for d, f in faces.items() if f == face), None)
            if die is None:
                break
            moves.append((die, symbol))
            del faces[die]
        else:
            moves += list(zip(sorted(faces), ("CREW", "CARGO")))
        for die, symbol in moves:
            placed[die] = symbol
            session.run(["xdotool", "key", "--delay", "120", str(die), KEYS[symbol]])
            index, _ = speech.wait_for("the placement", r"Die %d: \d, on %s" % (die, symbol), after=start)
            start = index + 1
            expected.append("Die %d: %d, on %s" % (die, spoken[die - 1], symbol))
        if len(placed) == 5:
            scored = spoken[_die_on(placed, "CREW") - 1] + spoken[_die_on(placed, "CARGO") - 1]
            break
    TOTALS["Orange"] += scored
    expected += ["TURN OVER", "%d SCORED" % scored, "Orange: %d" % TOTALS["Orange"], "MAGENTA TO PLAY"]
    return expected


def _die_on(placed, symbol):
    return next(die for die, on in placed.items() if on == symbol)


def announced(utterances):
    """The items of the notifications Orca spoke, in order: it says "notification", then the
    message, whose items end with a full stop or an exclamation mark."""
    items = []
    for said in utterances:
        if said.startswith("notification "):
            for item in re.split(r"(?<=[.!])\s+", said[len("notification "):]):
                items.append(item[:-1] if item.endswith(".") else item)
    return items


def check_throw_shown(reader, board, item):
    """The faces said are those the dice show."""
    spoken = [int(face) for face in THROW.fullmatch(item).groups()[1:]]
    shown = faces_shown(reader, board)
    check([shown.get(die) for die in range(1, 6)] == spoken,
          "Orca said %r while the dice show %s" % (item, shown))
    return spoken


def computer_turn(heard):
    """What a player must hear of the computer's turn, from the items heard after its banner,
    checked to hang together: its throws in turn, each die set aside once with the face it was
    thrown with, the officers on their faces, a score of CREW and CARGO, the total grown by it."""
    expected, faces, placed, dice = [], {}, {}, set()
    for item in heard:
        throw, move = THROW.fullmatch(item), re.fullmatch(r"Die (\d): ([1-6]), on (\w+)", item)
        if throw:
            check(int(throw.group(1)) == sum(1 for e in expected if THROW.fullmatch(e)) + 1,
                  "the computer's throws heard as %s" % (expected + [item]))
            faces = {die: int(face) for die, face in enumerate(throw.groups()[1:], 1)}
        elif move:
            die, face, symbol = int(move.group(1)), int(move.group(2)), move.group(3)
            check(faces.get(die) == face and die not in dice and symbol not in placed,
                  "the computer set die %d aside on %s as a %d after %s" % (die, symbol, face, expected))
            check(OFFICERS.get(symbol, face) == face, "a %d on %s" % (face, symbol))
            placed[symbol] = face
            dice.add(die)
        else:
            break
        expected.append(item)
    check(expected and THROW.fullmatch(expected[0]), "the computer's turn began with %s" % heard[:1])
    scored = placed.get("CREW", 0) + placed.get("CARGO", 0) if len(placed) == 5 else 0
    TOTALS["Magenta"] += scored
    return expected + ["TURN OVER", "%d SCORED" % scored, "Magenta: %d" % TOTALS["Magenta"]]


def test():
    program, build_tree = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with Session() as session:
        session.start_xvfb()
        session.start_session_bus()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi  # reads the bus address as it loads

        start_sound_server(session)
        start_window_manager(session)
        speech = Speech(os.path.join(session.root, "orca.log"))
        session.start(["orca", "--replace", "--debug-file", speech.device], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL)
        speech.wait_for("that it is on", "Screen reader on", timeout=30)

        folder = scratch_working_directory(session, build_tree)
        with open(os.path.join(folder, "lastgame.inf"), "wb") as saved:
            saved.write(SAVED_GAME)
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program([program], log, cwd=folder,
                                     env=dict(session.env, QT_QPA_PLATFORM="xcb", **ACCESSIBLE))
        reader = Reader(pyatspi, game.pid)
        try:
            title, _ = speech.wait_for("the title's first button", "Restart Previous Game")
            session.run(["xdotool", "key", "Return"])
            board = reader.window_with("Throw Dice")
            start, _ = speech.wait_for("the board", "frame", after=title + 1)
            speech.wait_for("who plays", "ROUND 4 OF 4", after=start)  # then the player throws
            expected = keyboard_turn(session, reader, board, speech, start)
            # The computer's throws, compared with the dice as they are heard.
            checked = len(announced(speech.utterances()[start:]))

            def ended():
                nonlocal checked
                heard = announced(speech.utterances()[start:])
                for item in heard[checked:]:
                    if THROW.fullmatch(item):
                        check_throw_shown(reader, board, item)
                checked = len(heard)
                return any(re.search("HAS WON|DRAW", item) for item in heard)
            wait_for("Orca to say the game's result", ended, timeout=60, interval=0.1)
            time.sleep(1.0)  # anything said after the result
            utterances = speech.utterances()[start:]
            heard = announced(utterances)
            print("What Orca said from the board's opening on:\n  " + "\n  ".join(utterances))
            computer_from = heard.index("MAGENTA TO PLAY") + 1 if "MAGENTA TO PLAY" in heard else len(heard)
            expected += computer_turn(heard[computer_from:])
            winner = max(TOTALS, key=TOTALS.get)
            result = "IT'S A DRAW" if len(set(TOTALS.values())) == 1 else winner.upper() + " HAS WON!"
            expected += [result, "END OF GAME"]
            check(heard == expected, "Orca announced\n  %s\ninstead of\n  %s" % ("\n  ".join(heard), "\n  ".join(expected)))
            boxes = {name for _, name, _ in reader.controls(board)}
            for seat, total in TOTALS.items():
                check("%s: %d" % (seat, total) in boxes, "no score box %s: %d in %s" % (seat, total, sorted(boxes)))
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            print("Orca said:\n  " + "\n  ".join(speech.utterances()), file=sys.stderr)
            raise
        check(game.poll() is None, "the program ended")


if __name__ == "__main__":
    main(test)
