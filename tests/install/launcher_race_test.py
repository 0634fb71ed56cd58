"""Many launchers started at once, as a double click on the menu entry does: each round starts
twenty at the same moment on a fresh state home. Every one of them must start the game in the
player's game folder, whose links then point into the installation, and nothing under the
installation prefix may change. The installed program is replaced by a stand-in that notes
where it was started, so that no display is needed.

  read-only - a game folder that takes no new file: the launcher says it cannot make the links
              and ends with status 1, without starting the game.

  shared    - a game folder that other users can write is made the player's alone before anything
              is written in it, an earlier saved game then coming over whole; one that another user
              owns is refused with a message and status 1, without starting the game.

usage: launcher_race_test.py CMAKE BUILD_TREE LAUNCHER_FOLDER PROGRAM_FOLDER [read-only|shared]
       (the launcher's and the program's folders in the prefix)"""

import os
import shutil
import stat
import subprocess
import sys
import threading

from e2e_support import SKIP, Session, check, main

LAUNCHERS = 20
ROUNDS = 5
ASSETS = ("Images", "wav", "Brinemark Rules.doc") + tuple("Brinemark Rules.%s.doc" % code for code in ("de", "fr", "es"))

STAND_IN = """#!/bin/sh
pwd -P > "$HOME/started.$$"
"""


def listing(root):
    """Every path under root with its kind, size, modification time and link target."""
    state = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            target = os.readlink(path) if os.path.islink(path) else None
            state[os.path.relpath(path, root)] = (info.st_mode, info.st_size, info.st_mtime_ns, target)
    return state


def race(session, launcher, home):
    env = dict(session.env, HOME=home)
    env.pop("XDG_STATE_HOME", None)
    go = threading.Barrier(LAUNCHERS)
    results = [None] * LAUNCHERS

    def launch(k):
        go.wait()
        results[k] = subprocess.run([launcher], cwd=session.root, env=env, capture_output=True, text=True,
                                    timeout=60)

    threads = [threading.Thread(target=launch, args=(k,)) for k in range(LAUNCHERS)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results


def install_with_stand_in(session, cmake, build_tree, launcher_folder, program_folder):
    """The build installed into a scratch prefix, its program a stand-in; the prefix and the launcher."""
    prefix = os.path.join(session.root, "install root")
    result = session.run([cmake, "--install", build_tree, "--prefix", prefix], timeout=120)
    check(result.returncode == 0, "cmake --install: %s%s" % (result.stdout, result.stderr))
    program = os.path.join(prefix, program_folder, "brinemark")
    os.remove(program)
    with open(program, "w") as stand_in:
        stand_in.write(STAND_IN)
    os.chmod(program, 0o755)
    return prefix, os.path.join(prefix, launcher_folder, "brinemark")


def read_only_game_folder(session, launcher):
    home = session.folder("home")
    game_folder = session.folder("home/.local/state/brinemark")
    os.chmod(game_folder, 0o555)
    wrapper = ()
    if os.geteuid() == 0:
        # Root writes anywhere: the launcher runs in a user namespace of its own, without privilege
        # over the folder, which it reaches through folders open to all.
        for folder in (session.root, home, os.path.dirname(game_folder), os.path.dirname(os.path.dirname(game_folder))):
            os.chmod(folder, 0o755)
        os.chmod(home, 0o777)  # where the stand-in would note a start
        probe = subprocess.run(["unshare", "-U", "sh", "-c", '! touch "$0/.probe" 2>/dev/null', game_folder],
                               capture_output=True)
        if probe.returncode != 0:
            print("skipped: no user namespace can be made here")
            return SKIP
        wrapper = ("unshare", "-U")
    env = dict(session.env, HOME=home)
    env.pop("XDG_STATE_HOME", None)
    result = subprocess.run([*wrapper, launcher], cwd=session.root, env=env, capture_output=True, text=True, timeout=60)
    check(result.returncode == 1, "the launcher ended with %d: %s" % (result.returncode, result.stderr))
    check("brinemark: cannot link " in result.stderr, "the launcher said %r" % result.stderr)
    check(not [name for name in os.listdir(home) if name.startswith("started.")], "the game was started")
    check(os.listdir(game_folder) == [], "the game folder holds %s" % os.listdir(game_folder))
    print("a read-only game folder: %s" % result.stderr.strip().splitlines()[-1])


EARLIER_GAME = b"3\r\n1\r\n2\r\n0\r\n10\r\n7\r\n4\r\n0\r\n1\r\n0\r\n"
NOBODY = 65534

# (what, the game folder's mode, its owner (None: the player's), what the launcher says (None: it
# starts the game))
SHARED_FOLDERS = [
    ("a game folder every user can write", 0o777, None, None),
    ("a game folder its group can write, sticky", 0o1770, None, None),
    ("a game folder another user owns", 0o755, NOBODY, "%s belongs to another user"),
    # Made immutable (as root): the player's folder, whose mode cannot be changed, as on a file
    # system that keeps no modes.
    ("a game folder every user can write whose mode stays", 0o777, "immutable", "other users can write in %s"),
]


def shared_game_folders(session, launcher):
    for number, (what, mode, owner, refusal) in enumerate(SHARED_FOLDERS):
        if owner is not None and os.geteuid() != 0:
            print("%s: skipped, only root can give a folder to another user" % what)
            continue
        home = session.folder("shared home %d" % number)
        game_folder = session.folder("shared home %d/.local/state/brinemark" % number)
        with open(os.path.join(session.folder("shared home %d/.local/share/brinemark" % number), "lastgame.inf"), "wb") as f:
            f.write(EARLIER_GAME)
        os.chmod(game_folder, mode)
        if owner == NOBODY:
            os.chown(game_folder, owner, owner)
        if owner == "immutable" and subprocess.run(["chattr", "+i", game_folder], capture_output=True).returncode != 0:
            print("%s: skipped, chattr +i does not work here" % what)
            continue
        env = dict(session.env, HOME=home)
        env.pop("XDG_STATE_HOME", None)
        env.pop("XDG_DATA_HOME", None)
        try:
            result = subprocess.run([launcher], cwd=session.root, env=env, capture_output=True, text=True, timeout=60)
        finally:
            if owner == "immutable":
                subprocess.run(["chattr", "-i", game_folder], capture_output=True)
        started = [name for name in os.listdir(home) if name.startswith("started.")]
        if refusal:
            check(result.returncode == 1, "%s: the launcher ended with %d" % (what, result.returncode))
            check(result.stderr == "brinemark: %s\n" % (refusal % game_folder),
                  "%s: the launcher said %r" % (what, result.stderr))
            check(not started, "%s: the game was started" % what)
            check(os.listdir(game_folder) == [], "%s: the game folder holds %s" % (what, os.listdir(game_folder)))
            print("%s: %s" % (what, result.stderr.strip()))
            continue
        check(result.returncode == 0, "%s: the launcher ended with %d: %s" % (what, result.returncode, result.stderr))
        check(len(started) == 1, "%s: the game was not started" % what)
        folder_mode = stat.S_IMODE(os.stat(game_folder).st_mode)
        check(folder_mode & 0o077 == 0, "%s: the game folder was left with mode %o" % (what, folder_mode))
        saved = os.path.join(game_folder, "lastgame.inf")
        check(stat.S_ISREG(os.lstat(saved).st_mode) and open(saved, "rb").read() == EARLIER_GAME,
              "%s: the earlier saved game did not come over whole" % what)
        check(sorted(os.listdir(game_folder)) == sorted(ASSETS + ("lastgame.inf",)),
              "%s: the game folder holds %s" % (what, sorted(os.listdir(game_folder))))
        print("%s: made the player's alone (mode %o), the earlier game came over" % (what, folder_mode))


def test():
    cmake, build_tree, launcher_folder, program_folder = sys.argv[1], os.path.abspath(sys.argv[2]), *sys.argv[3:5]
    with Session() as session:
        prefix, launcher = install_with_stand_in(session, cmake, build_tree, launcher_folder, program_folder)
        if sys.argv[5:] == ["read-only"]:
            return read_only_game_folder(session, launcher)
        if sys.argv[5:] == ["shared"]:
            return shared_game_folders(session, launcher)
        data = os.path.realpath(os.path.join(prefix, "share", "brinemark"))
        installed = listing(prefix)

        for round_number in range(ROUNDS):
            home = session.folder("home %d" % round_number)
            game_folder = os.path.realpath(home) + "/.local/state/brinemark"
            results = race(session, launcher, home)
            failed = [r for r in results if r.returncode != 0]
            check(not failed, "round %d: %d of %d launchers failed: %s" % (
                round_number, len(failed), LAUNCHERS, sorted({r.stderr.strip() for r in failed})))
            started = [name for name in os.listdir(home) if name.startswith("started.")]
            check(len(started) == LAUNCHERS, "round %d: %d of %d launchers started the game"
                  % (round_number, len(started), LAUNCHERS))
            for name in started:
                with open(os.path.join(home, name)) as note:
                    folder = note.read().strip()
                check(folder == game_folder, "round %d: the game was started in %s" % (round_number, folder))
            check(sorted(os.listdir(game_folder)) == sorted(ASSETS),
                  "round %d: the game folder holds %s" % (round_number, sorted(os.listdir(game_folder))))
            for asset in ASSETS:
                link = os.path.join(game_folder, asset)
                check(os.path.islink(link) and os.readlink(link) == os.path.join(data, asset),
                      "round %d: %s is not a link to the installation" % (round_number, asset))
            after = listing(prefix)
            check(after == installed, "round %d: the installation changed: %s" % (
                round_number, sorted(set(after.items()) ^ set(installed.items()))[:5]))
        print("%d rounds of %d launchers at once: every one started the game, the installation unchanged"
              % (ROUNDS, LAUNCHERS))
        shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    main(test)
