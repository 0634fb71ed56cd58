"""Installs the build into a scratch prefix whose path has a space in it, checks what landed there
and validates the menu entry and the AppStream description; then starts the menu's command under
Xvfb from an unrelated folder with a scratch home (a space in it too), plays OK, "2" and Exit with
real clicks, and checks that the saved game lands in the player's own folder and nothing under the
prefix changes. The installation is then moved and started again: the links follow it, and the
saved game comes back with Restart Previous Game.

usage: install_test.py CMAKE BUILD_TREE PROGRAM_FOLDER (the programs' folder in the prefix)"""

import os
import shlex
import shutil
import subprocess
import sys

from e2e_support import (ACCESSIBLE, BOARD_EXIT, NAVY, OPTIONS_TWO_PLAYERS, SCREEN_H, SCREEN_W, TITLE_EXIT, TITLE_OK,
                         TITLE_RESTART, Failure, Screenshot, Session, can_read_accessible_names, centre, check, click,
                         in_pixels, main, one_window, wait_for)

APP_ID = "org.example.Brinemark"
ICON_SIZES = (48, 128, 256, 512)
LANGUAGES = ("de", "fr", "es")
ASSETS = ("Images", "wav", "Brinemark Rules.doc") + tuple("Brinemark Rules.%s.doc" % code for code in LANGUAGES)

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


def check_installed_tree(prefix, build_tree, program_folder):
    for program in ("brinemark", "brinemark-launcher"):
        path = os.path.join(prefix, program_folder, program)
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


def check_metadata(session, prefix, program_folder):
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
    check(launcher == os.path.join(prefix, program_folder, "brinemark-launcher"),
          "the entry starts %r, not the installed launcher" % launcher)
    return launcher


def wait_for_window(session, name, what, unlike=(), size=None):
    return wait_for(what, lambda: one_window(session, name, unlike, size))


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


def check_game_folder(game_folder, prefix):
    data = os.path.join(prefix, "share", "brinemark")
    for asset in ASSETS:
        link = os.path.join(game_folder, asset)
        check(os.path.islink(link), link + " is not a link")
        check(os.readlink(link) == os.path.join(os.path.realpath(data), asset),
              "%s points to %s" % (link, os.readlink(link)))


def test():
    cmake, build_tree, program_folder = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    for tool in ("desktop-file-validate", "appstreamcli", "Xvfb", "xdotool", "import"):
        check(shutil.which(tool) is not None, tool + " is missing: run scripts/install-deps --tests")
    with Session() as session:
        prefix = os.path.join(session.root, "install root")
        result = session.run([cmake, "--install", build_tree, "--prefix", prefix], timeout=120)
        check(result.returncode == 0, "cmake --install: %s%s" % (result.stdout, result.stderr))
        check_installed_tree(prefix, build_tree, program_folder)
        launcher = check_metadata(session, prefix, program_folder)
        installed = tree_state(prefix)

        home = session.folder("home of a player")
        session.env["HOME"] = home
        game_folder = os.path.join(home, ".local", "share", "brinemark")
        elsewhere = session.folder("somewhere else")
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        log = open(os.path.join(session.root, "program.log"), "w")

        try:
            game = start_launcher(session, launcher, elsewhere, log)
            title, (left, top, _, _) = wait_for_window(session, " ", "the title screen")
            wait_for("the title screen and its picture", title_painted(session, (left, top)))
            check(os.path.realpath("/proc/%d/cwd" % game.pid) == os.path.realpath(game_folder),
                  "the program runs in %s" % os.path.realpath("/proc/%d/cwd" % game.pid))
            check_game_folder(game_folder, prefix)
            click(session, centre(TITLE_OK, (left, top)))
            _, (left, top, _, _) = wait_for_window(session, " ", "the options screen", unlike=(title,))
            click(session, centre(OPTIONS_TWO_PLAYERS, (left, top)))
            _, (left, top, _, _) = wait_for_window(session, "Brinemark", "the board", size=(800, 600))
            click(session, centre(BOARD_EXIT, (left, top)))
            saved = os.path.join(game_folder, "lastgame.inf")
            wait_for("the saved game", lambda: os.path.isfile(saved))
            title, (left, top, _, _) = wait_for_window(session, " ", "the title screen again")
            click(session, centre(TITLE_EXIT, (left, top)))
            wait_for("the program to end", lambda: game.poll() is not None)
            check(game.returncode == 0, "the program ended with %d" % game.returncode)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(tree_state(prefix) == installed, "the game wrote into the installation")
        check(os.listdir(elsewhere) == [], "the game wrote into its starting folder: %s" % os.listdir(elsewhere))

        # An installation moved elsewhere: the links follow it, the saved game stays the player's,
        # and the program speaks German (read by a screen reader when the machine has one).
        moved = os.path.join(session.root, "moved install")
        os.rename(prefix, moved)
        readable = can_read_accessible_names()
        if readable:
            session.start_session_bus()
        try:
            game = start_launcher(session, os.path.join(moved, program_folder, "brinemark-launcher"), elsewhere, log,
                                  ["--lang", "de"], ACCESSIBLE)
            title, (left, top, _, _) = wait_for_window(session, " ", "the title screen from the moved installation")
            wait_for("the title screen and its picture", title_painted(session, (left, top)))
            if readable:
                wait_for("the German title screen",
                         lambda: {"Spiel fortsetzen", "Ende"} <= session.accessible_names())
            check_game_folder(game_folder, moved)
            click(session, centre(TITLE_RESTART, (left, top)))
            _, (left, top, _, _) = wait_for_window(session, "Brinemark", "the restored board", size=(800, 600))
            click(session, centre(BOARD_EXIT, (left, top)))
            _, (left, top, _, _) = wait_for_window(session, " ", "the title screen once more")
            click(session, centre(TITLE_EXIT, (left, top)))
            wait_for("the program to end", lambda: game.poll() is not None)
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        check(tree_state(moved) == installed, "the game wrote into the moved installation")


if __name__ == "__main__":
    main(test)
