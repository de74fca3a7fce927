#!/usr/bin/env python3
"""bench_start on the hard and the soft back-end of the extended type, in interleaved rounds.

Each round runs the two builds' bench_start one after the other (which one first alternates
from round to round), each with its benchmarks' repetitions in random order, so that a burst
of load falls on a benchmark and on the one it is measured against alike. A round gives each
ratio that the goals name from the medians of its own repetitions (CPU time): Start against
Floor, Repaint against Copy and the 200-tick Start against its own floor within each build,
and the soft Start against the hard one of the same round. Printed: each ratio's median over
the rounds, with its quartiles and its whole range.

    python3 bench/compare-backends.py [--hard build/bench/bench_start]
                                      [--soft build-soft/bench/bench_start] [--rounds 7]

The soft build needs its benchmarks: cmake -S . -B build-soft -DKELVANE_EXTENDED=soft
-DKELVANE_BENCHMARKS=ON && cmake --build build-soft --target bench_start
"""

import argparse
import json
import statistics
import subprocess
import sys

BENCHMARKS = ["Start", "Floor", "Repaint", "Copy", "StartTicks", "TicksFloor"]
# Each ratio within a build: the benchmark and its floor.
RATIOS = [("Start", "Floor"), ("Repaint", "Copy"), ("StartTicks", "TicksFloor")]


def run(executable, repetitions):
    """One run of bench_start: each benchmark's median CPU time in ns over its repetitions."""
    command = [
        executable,
        "--benchmark_filter=^(" + "|".join(BENCHMARKS) + ")$",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_min_time=0.05",
        "--benchmark_format=json",
    ]
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    times = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[entry["time_unit"]]
        times.setdefault(entry["run_name"], []).append(entry["cpu_time"] * scale)
    return {name: statistics.median(samples) for name, samples in times.items()}


def spread(values):
    """The median, the quartiles and the range of the rounds' values, as one line."""
    ordered = sorted(values)
    if len(ordered) >= 4:
        low, _, high = statistics.quantiles(ordered, n=4, method="inclusive")
    else:
        low, high = ordered[0], ordered[-1]
    return (f"{statistics.median(ordered):.2f} (quartiles {low:.2f}-{high:.2f}, "
            f"range {ordered[0]:.2f}-{ordered[-1]:.2f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hard", default="build/bench/bench_start")
    parser.add_argument("--soft", default="build-soft/bench/bench_start")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--repetitions", type=int, default=5, help="of each benchmark in a round")
    arguments = parser.parse_args()

    rounds = []
    for index in range(arguments.rounds):
        order = ("hard", "soft") if index % 2 == 0 else ("soft", "hard")
        rounds.append({backend: run(getattr(arguments, backend), arguments.repetitions) for backend in order})

    for backend in ("hard", "soft"):
        times = {name: statistics.median(r[backend][name] for r in rounds) for name in BENCHMARKS}
        print(f"{backend}: " + ", ".join(f"{name} {times[name] / 1000:.1f} us" for name in BENCHMARKS))
        for name, floor in RATIOS:
            print(f"  {name} / {floor} {spread([r[backend][name] / r[backend][floor] for r in rounds])}")
    print(f"soft Start / hard Start {spread([r['soft']['Start'] / r['hard']['Start'] for r in rounds])}")
    print(f"({arguments.rounds} rounds of {arguments.repetitions} repetitions each)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
