"""Builds the Debian package from the build tree with CPack, checks its control fields, unpacks
it into a scratch root and checks what lands there: the programs in /usr/games, the menu entry
starting /usr/games/brinemark, the icons, the AppStream description, the manual page (which
man renders without a warning) and the copyright file. The unpacked program answers --version,
and lintian finds no error in the package.

usage: debian_package_test.py CPACK BUILD_TREE"""

import glob
import os
import subprocess
import sys

from e2e_support import Session, check, main

APP_ID = "org.example.Brinemark"


def field(deb, name):
    return subprocess.run(["dpkg-deb", "--field", deb, name], capture_output=True, text=True,
                          check=True).stdout.strip()


def test():
    cpack, build_tree = sys.argv[1], os.path.abspath(sys.argv[2])
    with Session() as session:
        out = session.folder("package")
        made = session.run([cpack, "-G", "DEB", "--config", os.path.join(build_tree, "CPackConfig.cmake"), "-B", out],
                           timeout=240)
        check(made.returncode == 0, "cpack: %s%s" % (made.stdout, made.stderr))
        debs = glob.glob(os.path.join(out, "*.deb"))
        check(len(debs) == 1, "cpack made %s" % debs)
        deb = debs[0]

        check(field(deb, "Package") == "brinemark", "Package: " + field(deb, "Package"))
        check(field(deb, "Section") == "games", "Section: " + field(deb, "Section"))
        depends = [d.split()[0] for d in field(deb, "Depends").split(", ")]
        for needed in ("libqt6widgets6", "libqt6gui6", "libcanberra0", "libc6", "fonts-liberation2"):
            check(needed in depends, "Depends lacks %s: %s" % (needed, depends))

        root = session.folder("root")
        unpacked = session.run(["dpkg", "-x", deb, root])
        check(unpacked.returncode == 0, "dpkg -x: " + unpacked.stderr)
        usr = os.path.join(root, "usr")
        for program in ("games/brinemark", "libexec/brinemark/brinemark"):
            path = os.path.join(usr, program)
            check(os.path.isfile(path) and os.access(path, os.X_OK), "no program " + path)
        for path in ("share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
                     "share/icons/hicolor/48x48/apps/%s.png" % APP_ID, "share/man/man6/brinemark.6.gz",
                     "share/doc/brinemark/copyright", "share/doc/brinemark/changelog.Debian.gz",
                     "share/brinemark/Brinemark Rules.doc", "share/brinemark/Images/opening.jpg",
                     "share/brinemark/wav/click.wav"):
            check(os.path.isfile(os.path.join(usr, path)), "the package lacks /usr/" + path)
        with open(os.path.join(usr, "share", "applications", APP_ID + ".desktop"), encoding="utf-8") as entry:
            check('Exec="/usr/games/brinemark"' in entry.read().splitlines(),
                  "the menu entry does not start /usr/games/brinemark")

        page = session.run(["man", "--warnings", "-P", "cat", "-l", os.path.join(usr, "share/man/man6/brinemark.6.gz")],
                           env=dict(session.env, MANWIDTH="80"))
        check(page.returncode == 0 and not page.stderr.strip(), "man: %s" % page.stderr)
        for text in ("BRINEMARK(6)", "NAME", "XDG_STATE_HOME", "--version", "Ctrl+Plus"):
            check(text in page.stdout, "the manual page lacks %r:\n%s" % (text, page.stdout))

        version = session.run([os.path.join(usr, "games", "brinemark"), "--version"],
                              env=dict(session.env, QT_QPA_PLATFORM="offscreen"))
        check(version.returncode == 0 and version.stdout.strip() == "Brinemark " + field(deb, "Version").split("-")[0],
              "the unpacked program says %r" % version.stdout)

        lint = session.run(["lintian", "--no-tag-display-limit", deb], timeout=240)
        print(lint.stdout, end="")
        errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
        check(not errors and lint.returncode == 0, "lintian: %s%s" % (lint.stdout, lint.stderr))


if __name__ == "__main__":
    main(test)
