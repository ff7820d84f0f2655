#!/usr/bin/env python3
"""How build, free and play grow with the level.

Runs the scaled level rows of halvick_bench (levels of a quarter to four times
the largest) and fits, for each row, the slope of log(cost) against
log(objects): 1 is linear, 2 quadratic.

  wall time    the median and the fastest of --rounds runs, rounds interleaved
               so that a change in the machine's load falls on every size alike;
               --cold empties the caches before each timed part (as the play
               and drawing between two retries of a game do)
  instructions with --instructions, one timed call of each row and size under
               callgrind: the same figures on every machine and every run

Instructions measure the work; wall time adds what the memory costs, which
grows once the level no longer fits the caches.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys

ROWS = ["Build", "Free", "RetryFrame", "FreeOnly", "FirstFrame", "Frame"]
SIZES = [1, 2, 4, 8, 16]  # quarters of the largest level


def slope(xs, ys):
    lx = [math.log(x) for x in xs]
    ly = [math.log(y) for y in ys]
    mx, my = statistics.fmean(lx), statistics.fmean(ly)
    return sum((a - mx) * (b - my) for a, b in zip(lx, ly)) / sum((a - mx) ** 2 for a in lx)


def run_bench(args, env=None):
    done = subprocess.run(args, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    return done


def rows_of(report):
    """(row, size) -> (real time, unit, objects) of a benchmark JSON report."""
    found = {}
    for b in json.loads(report)["benchmarks"]:
        m = re.fullmatch(r"BM_Scaled(\w+)/(\d+)", b["name"])
        if m and b.get("run_type", "iteration") == "iteration":
            found[(m[1], int(m[2]))] = (b["real_time"], b["time_unit"], b["objects"])
    return found


def wall(bench, rows, rounds, cold):
    env = dict(os.environ)
    env.pop("HALVICK_BENCH_COLD", None)  # read as set even when empty
    if cold:
        env["HALVICK_BENCH_COLD"] = "1"
    times, units, objects = {}, {}, {}
    for r in range(rounds):
        print(f"round {r + 1} of {rounds}", file=sys.stderr)
        report = run_bench([bench, f"--benchmark_filter=^BM_Scaled({'|'.join(rows)})/", "--benchmark_format=json"],
                           env).stdout
        for key, (t, unit, n) in rows_of(report).items():
            times.setdefault(key, []).append(t)
            units[key], objects[key] = unit, n
    print(f"wall time, {'cold' if cold else 'warm'}, {rounds} rounds: median (fastest) per size")
    for row in rows:
        keys = [(row, s) for s in SIZES if (row, s) in times]
        if len(keys) < 2:
            continue
        ns = [objects[k] for k in keys]
        med = [statistics.median(times[k]) for k in keys]
        low = [min(times[k]) for k in keys]
        cells = "  ".join(f"x{s / 4:g} {m:.4g} ({lo:.4g})" for (_, s), m, lo in zip(keys, med, low))
        print(f"  {row:<11} {cells} {units[keys[0]]}   slope {slope(ns, med):.3f} ({slope(ns, low):.3f})")


def instructions(bench, rows):
    if shutil.which("valgrind") is None:
        sys.exit("--instructions needs valgrind")
    print("instructions of one timed call")
    for row in rows:
        ns, counts = [], []
        for s in SIZES:
            done = run_bench(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--collect-atstart=no",
                              "--toggle-collect=*Timed*", bench, f"--benchmark_filter=^BM_Scaled{row}/{s}$",
                              "--benchmark_min_time=0", "--benchmark_format=json"])
            collected = re.search(r"Collected : (\d+)", done.stderr)
            found = rows_of(done.stdout)
            if collected is None or (row, s) not in found:
                sys.exit(f"no figure for BM_Scaled{row}/{s}:\n{done.stderr[-2000:]}")
            ns.append(found[(row, s)][2])
            counts.append(int(collected[1]))
        cells = "  ".join(f"x{s / 4:g} {c:,}" for s, c in zip(SIZES, counts))
        print(f"  {row:<11} {cells}   slope {slope(ns, counts):.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bench", help="the release build's halvick_bench")
    parser.add_argument("--rows", default=",".join(ROWS), help="comma-separated rows (default: all)")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cold", action="store_true", help="caches emptied before each timed part")
    parser.add_argument("--instructions", action="store_true", help="instructions under callgrind instead of time")
    args = parser.parse_args()
    rows = [r for r in args.rows.split(",") if r]
    unknown = sorted(set(rows) - set(ROWS))
    if unknown:
        parser.error(f"unknown rows {', '.join(unknown)}; known: {', '.join(ROWS)}")
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    if args.instructions:
        instructions(args.bench, rows)
    else:
        wall(args.bench, rows, args.rounds, args.cold)


if __name__ == "__main__":
    main()
