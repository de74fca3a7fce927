#!/usr/bin/env python3
"""bench_start on the hard and the soft back-end of the extended type, interleaved.

Runs the two builds' bench_start one after the other, several rounds, and prints the medians
of each benchmark's CPU time over all rounds, with the ratios that the goals name: Start
against Floor and Repaint against Copy within each build, and the soft Start against the
hard one. Interleaving spreads the load of a busy machine over both alike.

    python3 bench/compare-backends.py [--hard build/bench/bench_start]
                                      [--soft build-soft/bench/bench_start] [--rounds 5]

The soft build needs its benchmarks: cmake -S . -B build-soft -DKELVANE_EXTENDED=soft
-DKELVANE_BENCHMARKS=ON && cmake --build build-soft --target bench_start
"""

import argparse
import json
import statistics
import subprocess
import sys

BENCHMARKS = ["Start", "Floor", "Repaint", "Copy"]


def run(executable):
    """One run of bench_start: each benchmark's CPU time in ns, repetitions as run."""
    command = [
        executable,
        "--benchmark_filter=^(" + "|".join(BENCHMARKS) + ")$",
        "--benchmark_repetitions=5",
        "--benchmark_format=json",
    ]
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    times = {}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("run_type") != "iteration":
            continue
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[entry["time_unit"]]
        times.setdefault(entry["run_name"], []).append(entry["cpu_time"] * scale)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--hard", default="build/bench/bench_start")
    parser.add_argument("--soft", default="build-soft/bench/bench_start")
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()

    samples = {"hard": {}, "soft": {}}
    for _ in range(arguments.rounds):
        for backend in ("hard", "soft"):
            for name, times in run(getattr(arguments, backend)).items():
                samples[backend].setdefault(name, []).extend(times)

    median = {b: {n: statistics.median(t) for n, t in s.items()} for b, s in samples.items()}
    for backend in ("hard", "soft"):
        m = median[backend]
        figures = ", ".join(f"{name} {m[name] / 1000:.1f} us" for name in BENCHMARKS)
        print(f"{backend}: {figures}")
        print(f"  Start / Floor {m['Start'] / m['Floor']:.2f}, Repaint / Copy {m['Repaint'] / m['Copy']:.2f}")
    print(f"soft Start / hard Start {median['soft']['Start'] / median['hard']['Start']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
