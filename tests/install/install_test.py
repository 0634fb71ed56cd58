"""Installs the build into a player's ~/.local (a space in its path), checks what landed there and
validates the menu entry and the AppStream description. A saved game lies in the data folder,
where earlier versions kept it, which with this prefix is the installation's own. Then
`brinemark` is typed in an empty folder under Xvfb: the title shows its picture, the saved game
has moved to the player's state folder and comes back with Restart Previous Game, the board on
the backdrop is the game's one window in a taskbar and a pager, and the board's Exit keeps the
game in the state folder; nothing else under the prefix or in the starting folder changes. A
window manager (openbox) frames the windows. The installation is then moved and the menu's command started again: the links follow it, and the
saved game comes back once more.

usage: install_test.py CMAKE BUILD_TREE LAUNCHER_FOLDER PROGRAM_FOLDER (their folders in the prefix)"""

import os
import shlex
import shutil
import subprocess
import sys
import time

from e2e_support import (ACCESSIBLE, BOARD_EXIT, BOARD_SIZE, GAME_NAME, NAVY, SCREEN_H, SCREEN_W, TITLE_EXIT,
                         TITLE_RESTART, TITLE_SIZE, Failure, Screenshot, Session, can_read_accessible_names, centre,
                         check, click, in_pixels, main, one_window, visible_windows, screen_in, wait_for)
from window_maximize_test import start_window_manager
from window_zoom_test import check_one_entry, client_area

APP_ID = "org.example.Brinemark"
ICON_SIZES = (48, 128, 256, 512)
LANGUAGES = ("de", "fr", "es")
ASSETS = ("Images", "wav", "Brinemark Rules.doc") + tuple("Brinemark Rules.%s.doc" % code for code in LANGUAGES)

# Two players, Orange to play in round 2, 7 to 5, sound on, the backdrop up.
EARLIER_GAME = b"2\r\n0\r\n2\r\n0\r\n7\r\n5\r\n0\r\n0\r\n1\r\n1\r\n"

# Controls in twips inside their windows (Left, Top, Width, Height); see tests/e2e.
TITLE_PICTURE = (330, 1980, 4800, 3120)


def png_size(path):
    with open(path, "rb") as image:
        header = image.read(24)
    check(header[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def tree_state(root):
    """Every path under root with its kind, size and modification time."""
    state = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            state[os.path.relpath(path, root)] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return state


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def exec_program(exec_value):
    """The program an Exec line starts, unquoted by the Desktop Entry rules."""
    unescaped = exec_value.replace("\\\\", "\\")  # the string-level escape
    words = shlex.split(unescaped.replace("%%", "%"))
    check(len(words) == 1, "Exec has arguments: %r" % exec_value)
    return words[0]


def check_installed_tree(prefix, build_tree, launcher_folder, program_folder):
    for folder in (launcher_folder, program_folder):
        path = os.path.join(prefix, folder, "brinemark")
        check(os.path.isfile(path) and os.access(path, os.X_OK), "no program " + path)
    data = os.path.join(prefix, "share", "brinemark")
    for folder in ("Images", "wav"):
        built = sorted(os.listdir(os.path.join(build_tree, folder)))
        installed = sorted(os.listdir(os.path.join(data, folder)))
        check(built and installed == built, "%s installed %s, built %s" % (folder, installed, built))
    for document in ASSETS[2:]:
        check(os.path.getsize(os.path.join(data, document)) > 0, "no rules document " + document)
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
        check(os.path.isfile(icon), "no icon " + icon)
        check(png_size(icon) == (size, size), "%s is %dx%d" % ((icon,) + png_size(icon)))


def check_metadata(session, prefix, launcher_folder):
    entry_file = os.path.join(prefix, "share", "applications", APP_ID + ".desktop")
    metainfo = os.path.join(prefix, "share", "metainfo", APP_ID + ".metainfo.xml")
    check(os.path.isfile(entry_file), "no menu entry " + entry_file)
    check(os.path.isfile(metainfo), "no AppStream description " + metainfo)
    result = session.run(["desktop-file-validate", entry_file])
    check(result.returncode == 0 and not result.stdout.strip(),
          "desktop-file-validate: %s%s" % (result.stdout, result.stderr))
    result = session.run(["appstreamcli", "validate", "--no-net", metainfo])
    check(result.returncode == 0, "appstreamcli validate: %s%s" % (result.stdout, result.stderr))
    entry = desktop_entry(entry_file)
    check(entry.get("Icon") == APP_ID, "the entry's icon is %r" % entry.get("Icon"))
    launcher = exec_program(entry["Exec"])
    check(launcher == os.path.join(prefix, launcher_folder, "brinemark"),
          "the entry starts %r, not the installed launcher" % launcher)
    return launcher


def wait_for_window(session, what, size, unlike=()):
    """The window showing a screen of that size and where the screen is: the window's own area,
    inside the window manager's frame, or centred in it on the backdrop."""
    window, _ = wait_for(what, lambda: one_window(session, GAME_NAME, unlike, size))
    return window, screen_in(client_area(session, window), size)


def title_painted(session, origin):
    """The title screen's navy panel, and its picture, which only shows when Images is found."""
    def probe():
        shot = Screenshot(session, SCREEN_W, SCREEN_H)
        panel = shot.pixel(origin[0] + 4, origin[1] + 4)
        left, top, width, height = in_pixels(TITLE_PICTURE, origin)
        picture = shot.count(left + 10, top + 10, width - 20, height - 20,
                             lambda colour: max(abs(a - b) for a, b in zip(colour, NAVY)) > 40)
        return shot if panel == NAVY and picture > width * height // 2 else None
    return probe


def start_launcher(session, launcher, elsewhere, log, arguments=(), environment=None):
    env = dict(session.env, QT_QPA_PLATFORM="xcb", **(environment or {}))
    env.pop("XDG_DATA_HOME", None)
    return session.start_program([launcher] + list(arguments), log, cwd=elsewhere, env=env)


def without_data_folder(state):
    """A tree's state less the data folder's own entry, whose time changes as a file leaves it."""
    return {path: info for path, info in state.items() if path != os.path.join("share", "brinemark")}


def check_game_folder(game_folder, prefix):
    data = os.path.join(prefix, "share", "brinemark")
    for asset in ASSETS:
        link = os.path.join(game_folder, asset)
        check(os.path.islink(link), link + " is not a link")
        check(os.readlink(link) == os.path.join(os.path.realpath(data), asset),
              "%s points to %s" % (link, os.readlink(link)))


def test():
    cmake, build_tree = sys.argv[1], os.path.abspath(sys.argv[2])
    launcher_folder, program_folder = sys.argv[3], sys.argv[4]
    for tool in ("desktop-file-validate", "appstreamcli", "Xvfb", "xdotool", "import"):
        check(shutil.which(tool) is not None, tool + " is missing: run scripts/install-deps --tests")
    with Session() as session:
        home = session.folder("home of a player")
        session.env["HOME"] = home
        prefix = os.path.join(home, ".local")
        result = session.run([cmake, "--install", build_tree, "--prefix", prefix], timeout=120)
        check(result.returncode == 0, "cmake --install: %s%s" % (result.stdout, result.stderr))
        check_installed_tree(prefix, build_tree, launcher_folder, program_folder)
        launcher = check_metadata(session, prefix, launcher_folder)
        installed = tree_state(prefix)

        earlier = os.path.join(prefix, "share", "brinemark", "lastgame.inf")
        with open(earlier, "wb") as saved_game:
            saved_game.write(EARLIER_GAME)
        state_home = session.folder("state of a player")
        session.env["XDG_STATE_HOME"] = state_home
        game_folder = os.path.join(state_home, "brinemark")
        saved = os.path.join(game_folder, "lastgame.inf")
        elsewhere = session.folder("somewhere else")
        session.env["PATH"] = os.path.join(prefix, launcher_folder) + os.pathsep + session.env["PATH"]
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        start_window_manager(session)
        log = open(os.path.join(session.root, "program.log"), "w")

        try:
            game = start_launcher(session, "brinemark", elsewhere, log)
            title, (left, top, _, _) = wait_for_window(session, "the title screen", TITLE_SIZE)
            wait_for("the title screen and its picture", title_painted(session, (left, top)))
            check(os.path.realpath("/proc/%d/cwd" % game.pid) == os.path.realpath(game_folder),
                  "the program runs in %s" % os.path.realpath("/proc/%d/cwd" % game.pid))
            check_game_folder(game_folder, prefix)
            check(not os.path.lexists(earlier), "the saved game is still in the installation")
            with open(saved, "rb") as moved_game:
                check(moved_game.read() == EARLIER_GAME, "the saved game changed on its way")
            moved_file = os.stat(saved).st_ino
            time.sleep(0.3)  # the window manager may still be placing the window
            click(session, centre(TITLE_RESTART, (left, top)))
            board, (left, top, _, _) = wait_for_window(session, "the restored board on the backdrop", BOARD_SIZE,
                                                       unlike=(title,))
            wait_for("the title screen to go", lambda: list(visible_windows(session, GAME_NAME)) == [board])
            check_one_entry(session, [board], board)
            time.sleep(0.3)
            click(session, centre(BOARD_EXIT, (left, top)))
            wait_for("the saved game written again", lambda: os.stat(saved).st_ino != moved_file)
            title, (left, top, _, _) = wait_for_window(session, "the title screen again", TITLE_SIZE, unlike=(board,))
            click(session, centre(TITLE_EXIT, (left, top)))
            wait_for("the program to end", lambda: game.poll() is not None)
            check(game.returncode == 0, "the program ended with %d" % game.returncode)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(without_data_folder(tree_state(prefix)) == without_data_folder(installed),
              "the game wrote into the installation")
        check(os.listdir(elsewhere) == [], "the game wrote into its starting folder: %s" % os.listdir(elsewhere))

        # An installation moved elsewhere: the links follow it, the saved game stays the player's,
        # and the program speaks German (read by a screen reader when the machine has one).
        moved = os.path.join(session.root, "moved install")
        os.rename(prefix, moved)
        installed = tree_state(moved)
        readable = can_read_accessible_names()
        if readable:
            session.start_session_bus()
        try:
            game = start_launcher(session, os.path.join(moved, launcher_folder, "brinemark"), elsewhere, log,
                                  ["--lang", "de"], ACCESSIBLE)
            title, (left, top, _, _) = wait_for_window(session, "the title screen from the moved installation",
                                                       TITLE_SIZE)
            wait_for("the title screen and its picture", title_painted(session, (left, top)))
            if readable:
                wait_for("the German title screen",
                         lambda: {"Spiel fortsetzen", "Ende"} <= session.accessible_names())
            check_game_folder(game_folder, moved)
            click(session, centre(TITLE_RESTART, (left, top)))
            board, (left, top, _, _) = wait_for_window(session, "the restored board", BOARD_SIZE, unlike=(title,))
            time.sleep(0.3)
            click(session, centre(BOARD_EXIT, (left, top)))
            _, (left, top, _, _) = wait_for_window(session, "the title screen once more", TITLE_SIZE, unlike=(board,))
            click(session, centre(TITLE_EXIT, (left, top)))
            wait_for("the program to end", lambda: game.poll() is not None)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(tree_state(moved) == installed, "the game wrote into the moved installation")


if __name__ == "__main__":
    main(test)
