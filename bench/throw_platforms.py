"""The cost of a throw on X (Xvfb) and on Wayland (a headless weston with its pixman renderer),
measured alike by throw_probe in the same run, alternating, on fresh boards; medians. Each
--baseline NAME=THROW_PROBE measures another build's throw_probe alongside.

usage: throw_platforms.py THROW_PROBE BUILD_TREE [--runs N] [--screen WxH] [--full-screen]
                          [--baseline NAME=THROW_PROBE ...]"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb(env, screen):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announcement:
        number = announcement.readline().strip()
    # As the program has it.
    return server, dict(env, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb", QT_XCB_NO_MITSHM="1")


def start_weston(env, runtime, screen):
    socket = "brinemark-bench-%d" % os.getpid()
    width, height = screen.split("x")
    server = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", "--width=" + width,
                               "--height=" + height, "--socket=" + socket, "--idle-time=0", "--no-config"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(os.path.join(runtime, socket)):
            break
        time.sleep(0.05)
    else:
        sys.exit("weston did not start")
    clean = {k: v for k, v in env.items() if k != "DISPLAY"}
    return server, dict(clean, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")


def probe(program, server, env, cwd, full_screen=False):
    out = subprocess.run([program, str(server.pid)] + (["full-screen"] if full_screen else []), env=env, cwd=cwd, capture_output=True, text=True, timeout=60)
    words = out.stdout.split()
    if out.returncode != 0 or not words:
        sys.exit("throw_probe failed: %s" % out.stderr)
    return {words[i]: float(words[i + 1]) for i in range(0, len(words) - 1, 2)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("probe")
    parser.add_argument("build_tree")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--screen", default="1024x768")
    parser.add_argument("--full-screen", action="store_true")
    parser.add_argument("--baseline", action="append", default=[])
    args = parser.parse_args()
    probes = {"build": os.path.abspath(args.probe)}
    for baseline in args.baseline:
        name, _, program = baseline.rpartition("=")
        probes[name or "baseline"] = os.path.abspath(program)
    with tempfile.TemporaryDirectory(prefix="brinemark-throws-") as root:
        runtime = os.path.join(root, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=root)
        cwd = os.path.join(root, "play")
        os.mkdir(cwd)
        for asset in ("Images", "wav"):
            os.symlink(os.path.join(os.path.abspath(args.build_tree), asset), os.path.join(cwd, asset))
        servers = {"X": start_xvfb(env, args.screen), "Wayland": start_weston(env, runtime, args.screen)}
        rows = {(build, name): [] for build in probes for name in servers}
        try:
            for run in range(args.runs):
                for build, program in probes.items():
                    for name, (server, server_env) in servers.items():
                        row = probe(program, server, server_env, cwd, args.full_screen)
                        rows[build, name].append(row)
                        print("run %d %-8s %-8s %s" % (run + 1, build, name, row), flush=True)
        finally:
            for server, _ in servers.values():
                server.terminate()
                server.wait()
    print("\nmedians of %d runs; ratio Wayland / X" % args.runs)
    print("%-20s" % "" + "".join("%18s" % ("%s %s" % key) for key in rows) +
          "".join("%10s" % ("ratio " + build[:4]) for build in probes))
    for key in rows[("build", "X")][0]:
        medians = {k: statistics.median(row[key] for row in rows[k]) for k in rows}
        ratios = ["%.2f" % (medians[b, "Wayland"] / medians[b, "X"]) if medians[b, "X"] else "" for b in probes]
        print("%-20s" % key + "".join("%18.1f" % m for m in medians.values()) + "".join("%10s" % r for r in ratios))


if __name__ == "__main__":
    main()
