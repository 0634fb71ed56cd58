"""Every text of every screen fits its box in one language: the snapshot tool's fit check for
each screen, for each state of a board that changes its texts, and for the options screen on a
display wide enough to offer "Hide Desktop", with no problem reported. A caption the tool finds
drawn smaller than its font, at the largest size that fits, is listed; in English none may be.

usage: fit_check_test.py SNAPSHOT_PROGRAM BUILD_TREE LANGUAGE"""

import json
import os
import subprocess
import sys
import tempfile

SCREENS = ["Titlefrm", "Startplay2", "Vorparules", "Vorparules2", "Vorparules2b", "ship", "shipcomputer"]
BOARD_STATES = ["seat-0", "seat-1", "seat-2", "seat-3", "third-throw", "scored", "no-score",
                "winner-0", "winner-1", "winner-2", "winner-3", "draw"]


def main():
    program, build_tree, language = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    runs = [[screen] for screen in SCREENS]
    runs += [[board, "--state", state] for board in ("ship", "shipcomputer") for state in BOARD_STATES]
    failures = []
    shrunken = set()
    with tempfile.TemporaryDirectory(prefix="brinemark-fit-") as pictures:
        # The offscreen display is 800 pixels wide unless told otherwise.
        wide = os.path.join(pictures, "wide.json")
        with open(wide, "w") as config:
            json.dump({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1024, "height": 768}]}, config)
        platforms = {"": "offscreen", "wide": "offscreen:configfile=" + wide}
        runs += [["Startplay2", "wide"]]
        for run in runs:
            picture = os.path.join(pictures, "_".join(run) + ".png")
            screen, rest = run[0], run[1:]
            display = rest.pop() if rest == ["wide"] else ""
            env = dict(os.environ, QT_QPA_PLATFORM=platforms[display])
            env.pop("DISPLAY", None)
            command = [program, screen, picture, "--lang", language, "--wait", "50"] + rest
            result = subprocess.run(command, cwd=build_tree, env=env, capture_output=True, text=True, timeout=60)
            report = result.stdout.strip().splitlines()
            shrunk = [line for line in report if line.startswith("shrunk: ")]
            if result.returncode != 0 or not report or not report[-1].endswith(" 0 problems") or \
                    (display == "wide" and " 2 check boxes checked" not in report[-1]) or \
                    (language == "en" and shrunk):
                failures.append("%s:\n%s%s" % (" ".join(run), result.stdout, result.stderr))
            shrunken.update(shrunk)
    for line in sorted(shrunken):
        print(line)
    for failure in failures:
        print(failure)
    print("%d screens and states in %s, %d with problems" % (len(runs), language, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
