"""Prints the windows a taskbar and a pager list, as libwnck (the library of several desktops'
taskbars and pagers) decides it: one line per window the window manager manages, with its X id
and "taskbar" and "pager" for the lists it appears in. Run with the system's Python, which has
the GObject bindings; needs DISPLAY and a window manager."""

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Wnck", "3.0")
from gi.repository import Gdk, Wnck  # noqa: E402

Gdk.init([])
screen = Wnck.Screen.get_default()
screen.force_update()
for window in screen.get_windows():
    lists = [name for name, skipped in (("taskbar", window.is_skip_tasklist()), ("pager", window.is_skip_pager()))
             if not skipped]
    print(" ".join([str(window.get_xid())] + lists))
