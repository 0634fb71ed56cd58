"""Instructions per iteration of the benchmarks, counted by callgrind: repeatable on a machine
too busy for wall-clock figures. Each benchmark runs a fixed number of iterations
(BRINEMARK_BENCH_ITERATIONS) and only the function that does one iteration's work is counted.

usage: instruction_counts.py BUILD_TREE [ITERATIONS]"""

import os
import re
import subprocess
import sys
import tempfile

# (program, benchmark, function that does one iteration's work)
MEASURED = [
    ("engine_bench", "fourSeatGame", "playFourSeatGame"),
    ("engine_bench", "gameAgainstTheComputer", "playGameAgainstTheComputer"),
    ("engine_bench", "dropOntoSymbolRefused", "dropRefused"),
    ("engine_bench", "dropOntoSymbolAcceptedAndBack", "dropAcceptedAndBack"),
    ("engine_bench", "computerDecision", "decisionTick"),
    ("engine_bench", "computerFlight", "flyDie"),
    ("board_tick_bench", "rollingTick", "tickAndSync"),
    ("board_tick_bench", "rollingTick", "paintChanges"),
    ("board_tick_bench", "rollingTickDrawingWholeWindow", "paintWholeWindow"),
]


def count(build_tree, program, benchmark, function, iterations, scratch):
    output = os.path.join(scratch, "%s.%s.callgrind" % (benchmark, function))
    env = dict(os.environ, BRINEMARK_BENCH_ITERATIONS=str(iterations), QT_QPA_PLATFORM="offscreen",
               XDG_RUNTIME_DIR=scratch)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + output,
                    "--toggle-collect=*" + function + "*", os.path.join(build_tree, program),
                    "--benchmark_filter=^%s/" % benchmark], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    with open(output) as profile:
        for line in profile:
            match = re.match(r"(summary|totals):\s+(\d+)", line)
            if match:
                return int(match.group(2)) / iterations
    raise RuntimeError("no totals in " + output)


def main():
    build_tree = sys.argv[1]
    iterations = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    print("%-32s %-28s %16s" % ("benchmark", "counted function", "instructions"))
    with tempfile.TemporaryDirectory(prefix="brinemark-callgrind-") as scratch:
        os.chmod(scratch, 0o700)
        for program, benchmark, function in MEASURED:
            per_iteration = count(build_tree, program, benchmark, function, iterations, scratch)
            print("%-32s %-28s %16.0f" % (benchmark, function, per_iteration), flush=True)


if __name__ == "__main__":
    main()
