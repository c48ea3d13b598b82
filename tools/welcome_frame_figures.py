#!/usr/bin/env python3
"""Frame costs of the how-it-works animation, as steady as this machine allows.

The machine's memory is shared with other machines, and one frame's cost moves by a factor of two
to three from one minute to the next. This runs welcome_bench several times (each run a short
measurement of every scene and cross-fade at the chosen scale), and prints per benchmark the
fastest and the median CPU time per frame over the runs. With two benchmark programs (say, of the
build before and after a change) the runs alternate, so both meet the same spells of load.

    tools/welcome_frame_figures.py build/bench/welcome_bench [other/welcome_bench] \
        [--runs 8] [--scale 2] [--filter REGEX]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys


def run_once(bench, scale, pattern, min_time):
    filt = pattern or f"(SceneFrame|CrossFadeFrame)/[0-9]+/{scale}/"
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    out = subprocess.run(
        [bench, f"--benchmark_filter={filt}", f"--benchmark_min_time={min_time}",
         "--benchmark_format=json"],
        check=True, capture_output=True, text=True, env=env).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        label = b.get("label") or b["name"]
        kind = "into" if label.startswith("into ") else "scene"
        figures[(kind, label)] = b["cpu_time"] if b["time_unit"] == "ms" else b["cpu_time"] / 1e6
    return figures


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("benches", nargs="+")
    ap.add_argument("--runs", type=int, default=8)
    ap.add_argument("--scale", type=int, default=2)
    ap.add_argument("--filter", default="")
    ap.add_argument("--min-time", type=float, default=0.2)
    args = ap.parse_args()
    results = [dict() for _ in args.benches]
    for _ in range(args.runs):
        for i, bench in enumerate(args.benches):
            for key, ms in run_once(bench, args.scale, args.filter, args.min_time).items():
                results[i].setdefault(key, []).append(ms)
    keys = list(results[0].keys())
    header = "".join(f" | {os.path.dirname(b) or b}: fastest, median" for b in args.benches)
    print(f"ms of CPU per frame over {args.runs} runs{header}")
    for key in keys:
        row = f"{key[1]:<22}"
        for r in results:
            v = r.get(key, [])
            row += f" | {min(v):6.2f} {statistics.median(v):6.2f}" if v else " | -"
        print(row)
    return 0


if __name__ == "__main__":
    sys.exit(main())
