#!/usr/bin/env python3
"""Compute and redraw figures of two builds, run in turn, for a before-and-after comparison.

Each round runs, for the build before and then the build after (the order swaps every round, so
neither always meets the machine warmer), `bench/model_bench` (ModelCompute, ModelComputeFix: CPU
time of the model's operations) and `tests/tabs_pages_test --gtest_filter='TabRedraws.*'` under the
offscreen platform (its [ TIMING ] lines: a press to the redrawn page on screen, each already the
median of 15 or 16 presses). It prints a Markdown table of the medians over the rounds and their
ratio. Figures only: nothing is asserted, and it is a tool, not a test.

Usage: python3 tools/bench_before_after.py BEFORE_BUILD AFTER_BUILD [--rounds 5]
Each build folder must hold bench/model_bench and tests/tabs_pages_test (build those targets).
"""
import argparse
import json
import os
import re
import statistics
import subprocess
from collections import defaultdict

TIMING = re.compile(r"\[ TIMING   \] (.+?): handled in .* on screen after ([0-9.]+) ms")


def model_bench(build):
    out = subprocess.run([os.path.join(build, "bench", "model_bench"),
                          "--benchmark_filter=ModelCompute$|ModelComputeFix$",
                          "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"] + " (µs CPU)": b["cpu_time"] for b in json.loads(out)["benchmarks"]}


def redraws(build):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([os.path.join(build, "tests", "tabs_pages_test"),
                          "--gtest_filter=TabRedraws.*"],
                         check=True, capture_output=True, text=True, env=env).stdout
    figures = defaultdict(list)
    for label, ms in TIMING.findall(out):
        figures[label + " (ms on screen)"].append(float(ms))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    runs = {"before": defaultdict(list), "after": defaultdict(list)}
    for round_ in range(args.rounds):
        order = ["before", "after"] if round_ % 2 == 0 else ["after", "before"]
        for which in order:
            build = getattr(args, which)
            for name, value in model_bench(build).items():
                runs[which][name].append(value)
            for name, values in redraws(build).items():
                runs[which][name].extend(values)
        print(f"round {round_ + 1} of {args.rounds} done", flush=True)

    print("| benchmark | runs | before median | after median | after/before |")
    print("|---|---|---|---|---|")
    for name in sorted(runs["after"]):
        before, after = runs["before"].get(name, []), runs["after"][name]
        if not before:
            continue
        b, a = statistics.median(before), statistics.median(after)
        print(f"| {name} | {len(before)}/{len(after)} | {b:.2f} | {a:.2f} | {a / b:.2f} |")


if __name__ == "__main__":
    main()
