"""A whole session under strace: the build installed into a scratch prefix, `brinemark` typed
in a folder of the player's, the title, the options, a board with a throw, the board's Exit and
the title's Exit. Every file the launcher, the program and whatever they start create, write,
rename, link, remove or change the mode of lies in the player's state folder, the config folder
or /tmp (the player's home, though made under /tmp here, counts as elsewhere).

usage: session_writes_test.py CMAKE BUILD_TREE LAUNCHER_FOLDER"""

import os
import re
import sys
import time

from e2e_support import (BOARD_EXIT, OPTIONS_TWO_PLAYERS, SCREEN_H, SCREEN_W, THROW_BUTTON, TITLE_EXIT, TITLE_OK,
                         Failure, Session, centre, check, click, main, mapped_windows, one_window, wait_for)

TRACED = ("open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir,link,linkat,"
          "symlink,symlinkat,chmod,fchmodat,truncate,mknod,mknodat,chdir,fchdir,clone,clone3,fork,vfork")
WRITING_OPEN = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_TMPFILE")
LINE = re.compile(r"^(\d+) +(\w+)\((.*)\) += (-?\d+)")
# A path argument: "path", or a folder's descriptor (shown by -y as 3</its/path>) and "path".
ARGUMENT = re.compile(r'(?:(?:AT_FDCWD|\d+)<([^>]*)>, )?"((?:[^"\\]|\\.)*)"')


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def joined(lines):
    """strace's lines with each call cut by another thread's put back together."""
    pending = {}
    for line in lines:
        pid = line.split(" ", 1)[0]
        if line.endswith("<unfinished ...>"):
            pending[pid] = line[: -len("<unfinished ...>")]
            continue
        resumed = re.match(r"^(\d+) +<\.\.\. \w+ resumed>(.*)$", line)
        if resumed:
            yield pending.pop(pid, pid + " ?(") + resumed.group(2)
            continue
        yield line


def written_paths(log_path, start_folder):
    """(call, absolute path) of each successful call that changes a file, following each process's folder."""
    folders = {}
    first = None
    with open(log_path) as log:
        for line in joined(log.read().splitlines()):
            match = LINE.match(line)
            if not match:
                continue
            pid, call, arguments, result = match.group(1), match.group(2), match.group(3), int(match.group(4))
            if first is None:
                first = pid
                folders[pid] = start_folder
            folder = folders.get(pid, start_folder)
            if result < 0:
                continue
            if call in ("clone", "clone3", "fork", "vfork"):
                folders[str(result)] = folder
                continue
            if call == "fchdir":
                folders[pid] = re.match(r"\d+<([^>]*)>", arguments).group(1)
                continue
            paths = []
            for base_path, path in ARGUMENT.findall(arguments):
                if path.startswith("/"):
                    paths.append(path)
                else:
                    paths.append(os.path.normpath(os.path.join(base_path or folder, path)))
            if call == "chdir":
                folders[pid] = paths[0]
                continue
            if call in ("open", "openat", "openat2", "creat") and call != "creat" and not WRITING_OPEN.search(arguments):
                continue
            if call in ("link", "linkat", "symlink", "symlinkat"):
                paths = paths[1:]  # what is linked to, often /proc/self/fd/N, is not written
            for path in paths:
                yield call, path


def test():
    cmake, build_tree, launcher_folder = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    with Session() as session:
        prefix = os.path.join(session.root, "prefix")
        installed = session.run([cmake, "--install", build_tree, "--prefix", prefix], timeout=120)
        check(installed.returncode == 0, "cmake --install: %s%s" % (installed.stdout, installed.stderr))
        session.start_xvfb("%dx%dx24" % (SCREEN_W, SCREEN_H))
        # A desktop session has its bus; without one, D-Bus would start one that lingers.
        session.start_session_bus()
        home = session.folder("home")
        start_folder = session.folder("home/somewhere")
        state, config = os.path.join(home, ".local/state/brinemark"), os.path.join(home, ".config")
        env = dict(session.env, HOME=home, QT_QPA_PLATFORM="xcb")
        for name in ("XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env.pop(name, None)
        # A sanitized build's leak checker refuses to run under a tracer.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        trace = os.path.join(session.root, "strace.log")
        log = open(os.path.join(session.root, "program.log"), "w")
        game = session.start_program(["strace", "-f", "-qq", "-y", "-e", "trace=" + TRACED, "-o", trace,
                                      os.path.join(prefix, launcher_folder, "brinemark")],
                                     log, cwd=start_folder, env=env)
        try:
            def window(size, unlike=()):
                found = one_window(session, size=size, unlike=unlike)
                return (found[0], found[1][:2]) if found else None
            title, origin = wait_for("the title screen", lambda: window((363, 438)), timeout=30)
            time.sleep(0.5)
            click(session, centre(TITLE_OK, origin))
            _, origin = wait_for("the options screen", lambda: window((363, 438), (title,)))
            time.sleep(0.5)
            click(session, centre(OPTIONS_TWO_PLAYERS, origin))
            _, origin = wait_for("the board", lambda: window((800, 600)))
            time.sleep(0.5)
            click(session, centre(THROW_BUTTON, origin))
            time.sleep(2.0)
            click(session, centre(BOARD_EXIT, origin))
            _, origin = wait_for("the title screen after Exit", lambda: window((363, 438)))
            time.sleep(0.5)
            click(session, centre(TITLE_EXIT, origin))
            try:
                game.wait(20)
            except Exception:
                print(mapped_windows(session), file=sys.stderr)
                raise Failure("the session did not end")
        except Failure:
            log.flush()
            print(open(log.name).read(), file=sys.stderr)
            raise
        log.flush()
        check(game.returncode == 0, "the session ended with status %d: %s" % (game.returncode, open(log.name).read()))
        check(os.path.isfile(os.path.join(state, "lastgame.inf")), "the game was not saved in the state folder")

        def allowed(call, path):
            if call in ("mkdir", "mkdirat") and within(state, path):
                return True  # the state folder's parents, made on the way to it
            return (within(path, state) or within(path, config) or (within(path, "/tmp") and not within(path, home)) or
                    path in ("/dev/null", "/dev/tty"))
        writes = sorted(set(written_paths(trace, start_folder)))
        outside = [(call, path) for call, path in writes if not allowed(call, path)]
        check(not outside, "written outside the state folder, the config folder and /tmp: %s" % outside)
        print("%d files changed in a whole session, every one in the state folder, the config folder or /tmp:"
              % len(writes))
        for call, path in writes:
            print("  %s %s" % (call, path))


if __name__ == "__main__":
    main(test)
