"""Prints, as JSON, the role and name of every accessible object of the running program named in
argv[1], read from the desktop's accessibility bus (AT-SPI); an empty list while it is not there.

Run it with the system's Python, which has the bindings (python3-pyatspi)."""

import json
import sys

import pyatspi


def walk(node, found):
    found.append([node.getRoleName(), node.name])
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, found)


def main():
    found = []
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.name == sys.argv[1]:
            walk(application, found)
    print(json.dumps(found))


if __name__ == "__main__":
    main()
