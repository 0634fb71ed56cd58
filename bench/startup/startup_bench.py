"""Start-up and idle figures of the program beside a bare Qt Widgets window, both started the same
way on an Xvfb display of their own: time to the first mapped window and to its first painted
frame, resident memory after 3 s, and CPU time and context switches over an idle spell on the
title screen and, for the program, on a two-player board waiting for a throw.

usage: startup_bench.py PROGRAM BUILD_TREE BARE_WINDOW PROBE [--runs N] [--idle SECONDS]"""

import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
BOARD_BLUE = (41, 65, 137)

# Buttons, in twips inside their windows (Left, Top, Width, Height), from the layout the build
# writes into its tree.
TWIPS_PER_PIXEL = TITLE_OK = OPTIONS_TWO_PLAYERS = None


def read_layout(build_tree):
    global TWIPS_PER_PIXEL, TITLE_OK, OPTIONS_TWO_PLAYERS
    with open(os.path.join(build_tree, "layout.json")) as layout_file:
        layout = json.load(layout_file)
    TWIPS_PER_PIXEL = layout["twipsPerPixel"]
    TITLE_OK = tuple(layout["title"]["okButton"])
    OPTIONS_TWO_PLAYERS = tuple(layout["options"]["playerButtons"][1])


def centre(box, origin):
    left, top, width, height = (v / TWIPS_PER_PIXEL for v in box)
    return int(origin[0] + left + width / 2), int(origin[1] + top + height / 2)


class Display:
    """An Xvfb of its own with a white root, so that any painted window stands out."""

    def __init__(self, root):
        self.root = root
        runtime = os.path.join(root, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=root, QT_QPA_PLATFORM="xcb")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
             "-nolisten", "tcp", "-wr", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        if not number.isdigit():
            sys.exit("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def close(self):
        self.server.terminate()
        self.server.wait()

    def run(self, args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30).stdout

    def click(self, point):
        self.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"])

    def visible_windows(self, name):
        """{window id: (x, y, width, height)} of the mapped windows with exactly this title."""
        windows = {}
        for window in self.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name]).split():
            values = dict(line.split("=", 1) for line in self.run(["xdotool", "getwindowgeometry", "--shell",
                                                                   window]).split())
            windows[int(window)] = tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        return windows

    def pixel(self, point):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, timeout=30, check=True).stdout
        i = 3 * (point[1] * SCREEN_W + point[0])
        return tuple(raw[i:i + 3])


def wait_for(what, probe, timeout=15.0):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise RuntimeError("timed out waiting for " + what)
        time.sleep(0.05)


class Process:
    """Counters of a running process from /proc, summed over its threads."""

    def __init__(self, pid):
        self.pid = pid

    def cpu_ms(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) * 1000.0 / CLOCK_TICKS  # utime + stime

    def switches(self):
        total = 0
        for task in os.listdir("/proc/%d/task" % self.pid):
            try:
                with open("/proc/%d/task/%s/status" % (self.pid, task)) as status:
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
            except FileNotFoundError:
                pass  # a thread that ended meanwhile
        return total

    def rss_mib(self):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        raise RuntimeError("no VmRSS")

    def idle(self, seconds):
        cpu, switches = self.cpu_ms(), self.switches()
        time.sleep(seconds)
        return self.cpu_ms() - cpu, self.switches() - switches

    def stop(self):
        try:
            os.killpg(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        for _ in range(100):
            if not os.path.exists("/proc/%d" % self.pid):
                return
            time.sleep(0.05)
        os.killpg(self.pid, signal.SIGKILL)


def start(display, probe, program, cwd, log):
    """Starts the program through the probe; returns its figures and the running process."""
    result = subprocess.run([probe, "20000", program], cwd=cwd, env=display.env, stdout=subprocess.PIPE,
                            stderr=log, text=True, timeout=60)
    if result.returncode != 0:
        raise RuntimeError("%s did not show a painted window (see %s)" % (program, log.name))
    figures = {}
    for line in result.stdout.splitlines():
        key, *values = line.split()
        figures[key] = values
    process = Process(int(figures["pid"][0]))
    figures["window"] = [int(figures["window"][0], 16)] + [int(v) for v in figures["window"][1:]]
    return figures, process


def measure(display, probe, program, cwd, log, idle_seconds, plays):
    figures, process = start(display, probe, program, cwd, log)
    try:
        painted = float(figures["painted_ms"][0])
        time.sleep(max(0.0, 3.0 - painted / 1000.0))
        row = {"mapped_ms": float(figures["mapped_ms"][0]), "painted_ms": painted, "rss_mib": process.rss_mib()}
        row["title_cpu_ms"], row["title_switches"] = process.idle(idle_seconds)
        if plays:
            row.update(reach_board(display, figures["window"], process, idle_seconds))
        return row
    finally:
        process.stop()


def reach_board(display, title_window, process, idle_seconds):
    """Title OK, then options "2"; the idle figures of the board waiting for the first throw."""
    window_id, left, top = title_window[0], title_window[1], title_window[2]
    display.click(centre(TITLE_OK, (left, top)))
    options = wait_for("the options screen", lambda: [shape for window, shape in display.visible_windows(" ").items()
                                                      if window != window_id])
    time.sleep(1.0)
    display.click(centre(OPTIONS_TWO_PLAYERS, options[0][:2]))
    board = wait_for("the board", lambda: [shape for shape in display.visible_windows("Brinemark").values()
                                           if shape[2:] == (800, 600)])
    time.sleep(3.0)
    left, top = board[0][:2]
    colour = display.pixel((left + 400, top + 580))
    if max(abs(a - b) for a, b in zip(colour, BOARD_BLUE)) > 2:
        raise RuntimeError("the board is not painted: %s" % (colour,))
    cpu, switches = process.idle(idle_seconds)
    return {"board_cpu_ms": cpu, "board_switches": switches, "board_rss_mib": process.rss_mib()}


def scratch_working_directory(root, build_tree):
    folder = os.path.join(root, "play")
    os.mkdir(folder)
    for asset in ("Images", "wav"):
        os.symlink(os.path.join(build_tree, asset), os.path.join(folder, asset))
    return folder


COLUMNS = [
    ("mapped_ms", "first mapped window", "ms", True),
    ("painted_ms", "first painted frame", "ms", True),
    ("rss_mib", "VmRSS after 3 s", "MiB", True),
    ("title_cpu_ms", "CPU over idle on title", "ms", False),
    ("title_switches", "context switches, idle title", "", False),
    ("board_cpu_ms", "CPU over idle on board", "ms", False),
    ("board_switches", "context switches, idle board", "", False),
    ("board_rss_mib", "VmRSS on the board", "MiB", False),
]


def report(rows, idle_seconds):
    names = list(rows)
    print("\nmedians of %d runs (idle spells of %g s)" % (len(rows[names[0]]), idle_seconds))
    print("%-32s %14s %14s %8s" % ("", names[0], names[1], "ratio"))
    for key, label, unit, ratio in COLUMNS:
        cells, medians = [], []
        for name in names:
            values = [row[key] for row in rows[name] if key in row]
            median = statistics.median(values) if values else None
            medians.append(median)
            cells.append("-" if median is None else "%.1f %s" % (median, unit))
        share = ("%.2f" % (medians[1] / medians[0])) if ratio and medians[0] else ""
        print("%-32s %14s %14s %8s" % (label, cells[0], cells[1], share))
    print("\nevery run")
    for name in names:
        for row in rows[name]:
            print("  %-10s %s" % (name, "  ".join("%s=%.1f" % (k, v) for k, v in row.items())))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("build_tree")
    parser.add_argument("bare_window")
    parser.add_argument("probe")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    read_layout(args.build_tree)
    # Ended from outside, it still takes its display and programs with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    with tempfile.TemporaryDirectory(prefix="brinemark-startup-") as root:
        display = Display(root)
        try:
            cwd = scratch_working_directory(root, os.path.abspath(args.build_tree))
            log = open(os.path.join(root, "programs.log"), "w")
            programs = {"bare Qt": (os.path.abspath(args.bare_window), False),
                        "brinemark": (os.path.abspath(args.program), True)}
            for path, _ in programs.values():  # warm the caches; not counted
                start(display, args.probe, path, cwd, log)[1].stop()
            rows = {name: [] for name in programs}
            for run in range(args.runs):
                for name, (path, plays) in programs.items():
                    rows[name].append(measure(display, args.probe, path, cwd, log, args.idle, plays))
                    print("run %d %-10s %s" % (run + 1, name, rows[name][-1]), flush=True)
            report(rows, args.idle)
        finally:
            display.close()


if __name__ == "__main__":
    main()
