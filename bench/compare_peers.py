#!/usr/bin/env python3
"""The speed and size figures of the program next to their goals.

Draws the example day (both formats) to a 640 x 350 PNG with this program's
batch mode and with gnuplot (its pngcairo and its png terminal), in pairs of
runs that alternate which goes first, and gives the median of the per-pair
time ratios, so that a busy machine slows both sides of a pair alike. Adds
the PNG sizes and peak memory of both, the loader's and the PNG encoder's
ratios from the benchmarks (build/release/bench/sid_bench), and, with
--window, the start-up, idle and key figures of the real program in a window
(bench/window_figures.sh, which needs Xvfb and an X client library).
Prints one table.

Usage: bench/compare_peers.py [--pairs N] [--build DIR] [--no-install] [--window]
Needs: python3, /usr/bin/time (Debian package time), a release build (cmake --preset release && cmake --build
--preset release), and gnuplot, which it installs with apt-get when missing.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FORMATS = {"clock time": "day-clock.txt", "number pairs": "day-pairs.txt"}
TERMINALS = ("pngcairo", "png")

# Each script plots the example day as points (one dot per sample) into a
# 640 x 350 PNG, the size of this program's page.
GNUPLOT_SCRIPT = """set terminal {terminal} size 640,350
set output '{output}'
{time_axis}plot '{recording}' using 1:2 with points pointtype 0 notitle
"""
CLOCK_TIME_AXIS = "set xdata time\nset timefmt '%H:%M:%S'\nset format x '%H'\n"


def run_timed(command, output):
    """Runs a command that writes `output` (removed first, so that both sides
    create their file rather than truncate an old one); gives its wall time
    in seconds."""
    output.unlink(missing_ok=True)
    seconds = spawn_seconds(command)
    if not output.exists():
        sys.exit(f"no {output} from: {' '.join(command)}")
    return seconds


def spawn_seconds(command):
    """The wall time of a run of the command, its output thrown away."""
    quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=quiet)
    _, status, _ = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return seconds


def peak_memory_mb(command, output, runs=5):
    """The median of the command's peak resident memory over a few runs, from
    /usr/bin/time (a child of this script would count the script's own
    memory, as its maximum is carried over the exec)."""
    peaks = []
    for _ in range(runs):
        output.unlink(missing_ok=True)
        result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], check=True,
                                capture_output=True, text=True)
        peaks.append(int(result.stderr.strip().splitlines()[-1]) / 1024)
    return statistics.median(peaks)


def compare_with_gnuplot(program, gnuplot, work, pairs):
    """Paired runs of each format against each gnuplot terminal."""
    rows = []
    os.chdir(work)
    for label, recording in FORMATS.items():
        for terminal in TERMINALS:
            script = work / f"{terminal}-{recording}.gp"
            gnuplot_png = work / f"gnuplot-{terminal}-{recording}.png"
            time_axis = CLOCK_TIME_AXIS if recording == "day-clock.txt" else ""
            script.write_text(GNUPLOT_SCRIPT.format(terminal=terminal, output=gnuplot_png.name,
                                                    time_axis=time_axis, recording=recording))
            our_png = work / f"ours-{recording}.png"
            ours = [str(program), "--png", our_png.name, "--page", recording]
            theirs = [gnuplot, script.name]
            ratios, floor_ratios, our_s, their_s = [], [], [], []
            for i in range(pairs):
                if i % 2 == 0:
                    a = run_timed(ours, our_png)
                    b = run_timed(theirs, gnuplot_png)
                else:
                    b = run_timed(theirs, gnuplot_png)
                    a = run_timed(ours, our_png)
                ratios.append(a / b)
                # The share of gnuplot's run that starting and ending our
                # process alone takes, beside the same run of gnuplot.
                floor_ratios.append(spawn_seconds([str(program), "--version"]) / b)
                our_s.append(a)
                their_s.append(b)
            rows.append({
                "format": label, "terminal": terminal,
                "ratio": statistics.median(ratios),
                "floor_ratio": statistics.median(floor_ratios),
                "ours_ms": statistics.median(our_s) * 1e3,
                "theirs_ms": statistics.median(their_s) * 1e3,
                "ours_png": our_png.stat().st_size, "theirs_png": gnuplot_png.stat().st_size,
                "ours_mb": peak_memory_mb(ours, our_png),
                "theirs_mb": peak_memory_mb(theirs, gnuplot_png),
            })
    os.chdir(ROOT)
    return rows


def start_and_end_ms(program, pairs):
    """The median wall time of `sid-analysis --version`: starting the process
    with its libraries and ending it, the part of every run that is not the
    picture's work."""
    return statistics.median(spawn_seconds([str(program), "--version"])
                             for _ in range(pairs)) * 1e3


def benchmark_figures(bench):
    """The loader's paired ratios and the in-process PNG time, from sid_bench."""
    def run(pattern, *extra):
        out = subprocess.run([str(bench), f"--benchmark_filter={pattern}",
                              "--benchmark_format=json", *extra],
                             check=True, capture_output=True, text=True).stdout
        return json.loads(out)["benchmarks"]

    figures = {}
    for b in run("LoaderVsFromChars|LinesBeyondTableVsMemchr"):
        figures[b["name"].split("/iterations")[0]] = b["ratio"]
    for b in run("PagePng", "--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true"):
        if b.get("aggregate_name") == "median":
            figures[b["run_name"]] = b["real_time"] / 1e3  # microseconds to ms
    return figures


def window_figures(build):
    """The rows (figure, goal, measured) of the start-up, idle and key figures
    that bench/window_figures.sh measures in a real window."""
    result = subprocess.run([str(ROOT / "bench" / "window_figures.sh"), str(build),
                             "start", "idle", "keys"], capture_output=True, text=True)
    rows = []
    for line in result.stdout.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 3 and cells[0] not in ("Figure", "---"):
            rows.append(cells)
    if not rows:
        sys.exit("bench/window_figures.sh gave no figures:\n" + result.stderr)
    return rows


def verdict(value, goal):
    return "yes" if value <= goal else "NO"


def window_verdict(goal, measured):
    """yes or NO for a goal such as "≤ 40 ms", "< 40 MB" or "0"; blank where
    the row has no goal of its own."""
    numbers = [re.search(r"[0-9.]+", text) for text in (goal, measured)]
    if not all(numbers):
        return ""
    limit, value = (float(number.group()) for number in numbers)
    if goal.startswith("<") and not goal.startswith("<="):
        return "yes" if value < limit else "NO"
    return verdict(value, limit)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=30, help="paired runs per comparison (>= 20)")
    parser.add_argument("--build", default=str(ROOT / "build" / "release"))
    parser.add_argument("--no-install", action="store_true", help="do not install gnuplot")
    parser.add_argument("--window", action="store_true", help="also run bench/window_figures.sh")
    args = parser.parse_args()
    if args.pairs < 20:
        sys.exit("at least 20 pairs are needed for a fair median")
    build = Path(args.build).resolve()
    program, bench = build / "sid-analysis", build / "bench" / "sid_bench"
    for path in (program, bench):
        if not path.exists():
            sys.exit(f"{path} is missing: cmake --preset release && cmake --build --preset release")
    if not args.no_install:
        subprocess.run([str(ROOT / "scripts" / "install-deps.sh"), "gnuplot-nox", "time"],
                       check=True)
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        sys.exit("gnuplot is not installed")
    version = subprocess.run([gnuplot, "--version"], capture_output=True, text=True).stdout.strip()

    with tempfile.TemporaryDirectory(prefix="sid-peers-") as folder:
        work = Path(folder)
        for recording in FORMATS.values():
            shutil.copy(ROOT / "examples" / recording, work / recording)
        runs = compare_with_gnuplot(program, gnuplot, work, args.pairs)
    floor_ms = start_and_end_ms(program, args.pairs)
    bench_figures = benchmark_figures(bench)

    print(f"\nRecording to a 640 x 350 PNG, whole process, {args.pairs} pairs each "
          f"(ours: sid-analysis --png --page; theirs: {version})\n")
    print("| Format | gnuplot terminal | ours ms | gnuplot ms | time ratio | ours PNG bytes "
          "| gnuplot PNG bytes | ours peak MB | gnuplot peak MB |")
    print("|---|---|---|---|---|---|---|---|---|")
    for r in runs:
        print(f"| {r['format']} | {r['terminal']} | {r['ours_ms']:.1f} | {r['theirs_ms']:.1f} "
              f"| {r['ratio']:.3f} | {r['ours_png']} | {r['theirs_png']} "
              f"| {r['ours_mb']:.1f} | {r['theirs_mb']:.1f} |")

    print(f"\nStarting and ending the process alone (sid-analysis --version, median of "
          f"{args.pairs}): {floor_ms:.1f} ms")

    print("\n| Target | Measured | Goal | Met |")
    print("|---|---|---|---|")
    goals = {"pngcairo": 0.05, "png": 0.10}
    for r in runs:
        goal = goals[r["terminal"]]
        print(f"| 1. picture time, {r['format']}, vs gnuplot {r['terminal']} "
              f"| {r['ratio']:.3f} | <= {goal:.2f} | {verdict(r['ratio'], goal)} |")
    for r in runs:
        print(f"| 1. (the process's start and end alone: --version, vs the same gnuplot runs) "
              f"{r['format']}, {r['terminal']} | {r['floor_ratio']:.3f} | | |")
    for r in runs:
        size_ratio = r["ours_png"] / r["theirs_png"]
        print(f"| 1. PNG size, {r['format']}, vs gnuplot {r['terminal']} "
              f"| {size_ratio:.2f} | <= 1.00 | {verdict(size_ratio, 1.0)} |")
    png_ms = bench_figures.get("BM_PagePng/page_640x350")
    if png_ms is not None:
        print(f"| 2. PNG of the page in-process (median of 9) | {png_ms:.3f} ms | <= 1 ms "
              f"| {verdict(png_ms, 1.0)} |")
    loader_rows = [
        ("BM_LoaderVsFromChars/clock_time", "5. loader vs from_chars reader, clock time", 1.2),
        ("BM_LoaderVsFromChars/number_pairs", "5. loader vs from_chars reader, number pairs", 1.2),
        ("BM_LinesBeyondTableVsMemchr/clock_time", "5. lines beyond the table vs memchr, clock time",
         1.5),
        ("BM_LinesBeyondTableVsMemchr/number_pairs",
         "5. lines beyond the table vs memchr, number pairs", 1.5),
    ]
    for name, label, goal in loader_rows:
        if name in bench_figures:
            value = bench_figures[name]
            print(f"| {label} | {value:.2f} | <= {goal} | {verdict(value, goal)} |")
    if args.window:
        for figure, goal, measured in window_figures(build):
            print(f"| window: {figure} | {measured} | {goal} "
                  f"| {window_verdict(goal, measured)} |")
    else:
        print("| 3., 4., 6. idle wake-ups, key to frame, start-up | run with --window "
              "(bench/window_figures.sh) | | |")


if __name__ == "__main__":
    main()
