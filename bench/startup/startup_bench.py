"""Start-up, idle and click figures of the program beside a bare Qt Widgets window, both started the
same way on an Xvfb display of their own, in the same run, alternating:

- time to the first mapped window and to its first painted frame, resident memory after 3 s, CPU
  time and context switches over an idle spell on the title screen and, for the program, on a
  two-player board waiting for a throw;
- clicks (XTest) to the window's first changed pixels (XDamage): the board's first throw, the
  first throw of the next turn and later throws; the bare window's label, which counts clicks;
  with the CPU time, context switches and frames shown in the 2.5 s after each click;
- a computer turn and the winner flash, from a saved game whose last turn is the computer's;
- the board's resident memory on a small and a large display.

CPU time is summed over the threads from /proc/PID/task/*/schedstat (nanoseconds).

usage: startup_bench.py PROGRAM BUILD_TREE BARE_WINDOW PROBE CLICK_PROBE [--runs N] [--idle SECONDS]
                        [--baseline PROGRAM] [--large WxH]
--baseline also measures another build of the program (another checkout's build tree) in the same run."""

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
BOARD_BLUE = (41, 65, 137)
MAGENTA = (255, 0, 255)
BARE_LABEL = (20, 20, 400, 60)  # pixels
AFTER_CLICK_MS = 2500
# Two seats, the computer's turn, the last of round 4; Orange far ahead, so the game ends in a win.
COMPUTER_LAST_TURN = b"2\r\n1\r\n4\r\n1\r\n48\r\n0\r\n0\r\n0\r\n1\r\n1\r\n"

# Buttons and banners, in twips inside their windows (Left, Top, Width, Height), from the layout
# the build writes into its tree.
TWIPS_PER_PIXEL = TITLE_OK = TITLE_RESTART = OPTIONS_TWO_PLAYERS = THROW_BUTTON = TURN_BANNER = None


def read_layout(build_tree):
    global TWIPS_PER_PIXEL, TITLE_OK, TITLE_RESTART, OPTIONS_TWO_PLAYERS, THROW_BUTTON, TURN_BANNER
    with open(os.path.join(build_tree, "layout.json")) as layout_file:
        layout = json.load(layout_file)
    TWIPS_PER_PIXEL = layout["twipsPerPixel"]
    TITLE_OK = tuple(layout["title"]["okButton"])
    TITLE_RESTART = tuple(layout["title"]["restartButton"])
    OPTIONS_TWO_PLAYERS = tuple(layout["options"]["playerButtons"][1])
    THROW_BUTTON = tuple(layout["humanBoard"]["throwButton"])
    TURN_BANNER = tuple(layout["humanBoard"]["turnBanner"])


def centre(box, origin):
    left, top, width, height = (v / TWIPS_PER_PIXEL for v in box)
    return int(origin[0] + left + width / 2), int(origin[1] + top + height / 2)


class Display:
    """An Xvfb of its own with a white root, so that any painted window stands out."""

    def __init__(self, root, size=(SCREEN_W, SCREEN_H)):
        self.root = root
        self.size = size
        runtime = os.path.join(root, "runtime-%dx%d" % size)
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=root, QT_QPA_PLATFORM="xcb")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size,
             "-nolisten", "tcp", "-wr", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        self.server_process = Process(self.server.pid)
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
        return self.pixels(point, point)[0]

    def pixels(self, *points):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, timeout=30, check=True).stdout
        return [tuple(raw[3 * (y * self.size[0] + x):3 * (y * self.size[0] + x) + 3]) for x, y in points]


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
        total = 0
        for task in os.listdir("/proc/%d/task" % self.pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as schedstat:
                    total += int(schedstat.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that ended meanwhile
        return total / 1e6

    def counters(self):
        return self.cpu_ms(), self.switches()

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


class Clicker:
    """The click probe, one for the display."""

    def __init__(self, display, click_probe):
        self.process = subprocess.Popen([click_probe], env=display.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)

    def ask(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        words = self.process.stdout.readline().split()
        return {words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)}

    def click(self, window, point, watch_ms=AFTER_CLICK_MS):
        return self.ask("click %x %d %d %d" % (window, point[0], point[1], watch_ms))

    def watch(self, window, ms):
        return self.ask("watch %x %d" % (window, ms))["frames"]

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def click_figures(clicker, process, window, point, name, server):
    """Click, then the figures of the 2.5 s after it, the display server's CPU time included."""
    cpu, switches = process.counters()
    server_cpu = server.cpu_ms()
    answer = clicker.click(window, point)
    cpu_after, switches_after = process.counters()
    return {name + "_click_ms": answer["latency_ms"], name + "_cpu_ms": cpu_after - cpu,
            name + "_xcpu_ms": server.cpu_ms() - server_cpu,
            name + "_switches": switches_after - switches, name + "_frames": answer["frames"]}


def later(rows):
    """The median of several later clicks, under the later-click names."""
    merged = {}
    for key in rows[0]:
        merged[key] = statistics.median(row[key] for row in rows)
    return merged


def measure(display, probe, clicker, program, cwd, log, idle_seconds, plays):
    figures, process = start(display, probe, program, cwd, log)
    try:
        painted = float(figures["painted_ms"][0])
        time.sleep(max(0.0, 3.0 - painted / 1000.0))
        row = {"mapped_ms": float(figures["mapped_ms"][0]), "painted_ms": painted, "rss_mib": process.rss_mib()}
        row["title_cpu_ms"], row["title_switches"] = process.idle(idle_seconds)
        if plays:
            row.update(play_board(display, clicker, figures["window"], process, idle_seconds))
        else:
            row.update(click_bare(clicker, figures["window"], process, display.server_process))
        return row
    finally:
        process.stop()


def click_bare(clicker, window, process, server):
    window_id, left, top = window[0], window[1], window[2]
    point = (left + BARE_LABEL[0] + BARE_LABEL[2] // 2, top + BARE_LABEL[1] + BARE_LABEL[3] // 2)
    row = click_figures(clicker, process, window_id, point, "first", server)
    row.update(later([click_figures(clicker, process, window_id, point, "later", server) for _ in range(3)]))
    return row


def board_window(display, size=(800, 600)):
    boards = wait_for("the board", lambda: [(window, shape) for window, shape in display.visible_windows("Brinemark").items()
                                            if shape[2:] == size])
    return boards[0]


def play_board(display, clicker, title_window, process, idle_seconds):
    """Title OK, then options "2"; the idle figures of the board waiting for the first throw; then
    Orange's three throws and Magenta's first two."""
    window_id, left, top = title_window[0], title_window[1], title_window[2]
    display.click(centre(TITLE_OK, (left, top)))
    options = wait_for("the options screen", lambda: [shape for window, shape in display.visible_windows(" ").items()
                                                      if window != window_id])
    time.sleep(1.0)
    display.click(centre(OPTIONS_TWO_PLAYERS, options[0][:2]))
    board, shape = board_window(display)
    time.sleep(3.0)
    origin = shape[:2]
    colour = display.pixel((origin[0] + 400, origin[1] + 580))
    if max(abs(a - b) for a, b in zip(colour, BOARD_BLUE)) > 2:
        raise RuntimeError("the board is not painted: %s" % (colour,))
    cpu, switches = process.idle(idle_seconds)
    row = {"board_cpu_ms": cpu, "board_switches": switches, "board_rss_mib": process.rss_mib()}

    throw = centre(THROW_BUTTON, origin)
    server = display.server_process
    row.update(click_figures(clicker, process, board, throw, "first", server))
    laters = [click_figures(clicker, process, board, throw, "later", server) for _ in range(2)]
    # The third throw ends Orange's turn unless it left a 6, a 5 and a 4 to set aside.
    left, top, width, height = (int(v / TWIPS_PER_PIXEL) for v in TURN_BANNER)
    banner = [(origin[0] + x, origin[1] + y) for x in range(left, left + width, 3) for y in range(top, top + height, 3)]

    def magenta_banner():
        return sum(max(abs(a - b) for a, b in zip(colour, MAGENTA)) < 12 for colour in display.pixels(*banner)) > 50
    try:
        wait_for("Magenta's turn", magenta_banner, timeout=8.0)
        time.sleep(0.5)
        row.update(click_figures(clicker, process, board, throw, "turn", server))
        laters.append(click_figures(clicker, process, board, throw, "later", server))
    except RuntimeError:
        pass
    row.update(later(laters))
    return row


def computer_game(display, probe, clicker, program, cwd, log):
    """A saved game resumed at the computer's last turn: its figures from the click on "Restart
    Previous Game" until the winner flash starts (the board opening and the pause after the turn
    included), then those of 4 s of the flash."""
    with open(os.path.join(cwd, "lastgame.inf"), "wb") as saved:
        saved.write(COMPUTER_LAST_TURN)
    figures, process = start(display, probe, program, cwd, log)
    try:
        time.sleep(2.0)
        _, left, top = figures["window"][:3]
        cpu, switches = process.counters()
        display.click(centre(TITLE_RESTART, (left, top)))
        board, _ = board_window(display)
        # The flash draws a few frames each half second, steadily; a roll draws many more.
        slices, flashing, deadline = [], 0, time.monotonic() + 90
        while flashing < 4:
            if time.monotonic() > deadline:
                raise RuntimeError("no winner flash after the computer's turn")
            slices.append((process.counters(), clicker.watch(board, 500)))
            flashing = flashing + 1 if 2 <= slices[-1][1] <= 4 else 0
        (turn_cpu, turn_switches), _ = slices[-flashing]
        row = {"computer_cpu_ms": turn_cpu - cpu, "computer_switches": turn_switches - switches,
               "computer_frames": sum(frames for _, frames in slices[:-flashing])}
        cpu, switches = process.counters()
        frames = clicker.watch(board, 4000)
        cpu_after, switches_after = process.counters()
        row.update({"flash_cpu_ms": (cpu_after - cpu) / 4, "flash_switches": (switches_after - switches) / 4,
                    "flash_frames": frames / 4})
        return row
    finally:
        process.stop()


def board_rss(display, probe, program, cwd, log):
    """The board's resident memory 3 s after it opens, on this display."""
    figures, process = start(display, probe, program, cwd, log)
    try:
        time.sleep(2.0)
        window_id, left, top = figures["window"][:3]
        display.click(centre(TITLE_OK, (left, top)))
        options = wait_for("the options screen", lambda: [shape for window, shape in
                                                          display.visible_windows(" ").items() if window != window_id])
        time.sleep(1.0)
        display.click(centre(OPTIONS_TWO_PLAYERS, options[0][:2]))
        board_window(display)
        time.sleep(3.0)
        return process.rss_mib()
    finally:
        process.stop()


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
    ("first_click_ms", "click to pixels, first throw", "ms", True),
    ("turn_click_ms", "  first throw of a turn", "ms", True),
    ("later_click_ms", "  later throws", "ms", True),
    ("first_cpu_ms", "CPU, 2.5 s after first throw", "ms", True),
    ("first_xcpu_ms", "  X server's CPU", "ms", True),
    ("first_switches", "  context switches", "", True),
    ("first_frames", "  frames shown", "", True),
    ("later_cpu_ms", "CPU, 2.5 s after later throw", "ms", True),
    ("later_xcpu_ms", "  X server's CPU", "ms", True),
    ("later_switches", "  context switches", "", True),
    ("later_frames", "  frames shown", "", True),
    ("computer_cpu_ms", "CPU, computer turn", "ms", True),
    ("computer_switches", "  context switches", "", True),
    ("computer_frames", "  frames shown", "", True),
    ("flash_cpu_ms", "CPU per s of winner flash", "ms", True),
    ("flash_switches", "  context switches per s", "", True),
    ("flash_frames", "  frames shown per s", "", True),
    ("rss_small_mib", "VmRSS on the board, small", "MiB", False),
    ("rss_large_mib", "VmRSS on the board, large", "MiB", False),
]


def report(rows, idle_seconds, sizes):
    names = list(rows)
    print("\nmedians of %d runs (idle spells of %g s; small %dx%d, large %dx%d display; ratio to %s)" % (
        len(rows[names[0]]), idle_seconds, *sizes[0], *sizes[1], names[0]))
    print("%-32s" % "" + "".join("%14s" % name for name in names) + "".join("%8s" % "ratio" for _ in names[1:]))
    for key, label, unit, ratio in COLUMNS:
        cells, medians = [], []
        for name in names:
            values = [row[key] for row in rows[name] if key in row]
            median = statistics.median(values) if values else None
            medians.append(median)
            cells.append("-" if median is None else "%.1f %s" % (median, unit))
        shares = [("%.2f" % (m / medians[0])) if ratio and medians[0] and m is not None else "" for m in medians[1:]]
        print("%-32s" % label + "".join("%14s" % c for c in cells) + "".join("%8s" % r for r in shares))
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
    parser.add_argument("click_probe")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--baseline", help="another build of the program, measured alongside")
    parser.add_argument("--large", default="2560x1440", help="the large display for the board's memory")
    args = parser.parse_args()
    read_layout(args.build_tree)
    args.probe = os.path.abspath(args.probe)
    large = tuple(int(v) for v in args.large.split("x"))
    # Ended from outside, it still takes its display and programs with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
    with tempfile.TemporaryDirectory(prefix="brinemark-startup-") as root:
        display = Display(root)
        big = Display(root, large)
        clicker = Clicker(display, os.path.abspath(args.click_probe))
        try:
            cwd = scratch_working_directory(root, os.path.abspath(args.build_tree))
            log = open(os.path.join(root, "programs.log"), "w")
            programs = {"bare Qt": (os.path.abspath(args.bare_window), False),
                        "brinemark": (os.path.abspath(args.program), True)}
            if args.baseline:
                programs["baseline"] = (os.path.abspath(args.baseline), True)
            for path, _ in programs.values():  # warm the caches; not counted
                start(display, args.probe, path, cwd, log)[1].stop()
            rows = {name: [] for name in programs}
            for run in range(args.runs):
                for name, (path, plays) in programs.items():
                    row = measure(display, args.probe, clicker, path, cwd, log, args.idle, plays)
                    if plays:
                        row.update(computer_game(display, args.probe, clicker, path, cwd, log))
                        row["rss_small_mib"] = board_rss(display, args.probe, path, cwd, log)
                        row["rss_large_mib"] = board_rss(big, args.probe, path, cwd, log)
                    rows[name].append(row)
                    print("run %d %-10s %s" % (run + 1, name, {k: round(v, 1) for k, v in row.items()}), flush=True)
                print("load average %s" % open("/proc/loadavg").read().split()[:3], flush=True)
            report(rows, args.idle, [display.size, big.size])
        finally:
            clicker.close()
            big.close()
            display.close()


if __name__ == "__main__":
    main()
