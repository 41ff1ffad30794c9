#!/usr/bin/env python3
"""Writes a day recorded as `YYYY-MM-DD HH:MM:SS, level` lines (with `#`
header lines, optionally gzip-compressed) in the clock-time recording format
the program has always read, averaging consecutive groups of samples so that
the day fits the sample table (at most 8001 samples).

Usage: tools/clock_day_from_csv.py IN.txt[.gz] OUT.txt
"""
import gzip
import sys

TABLE_SAMPLES = 8001


def samples(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt") as f:
        for line in f:
            if line.startswith("#") or "," not in line:
                continue
            stamp, value = line.split(",", 1)
            value = value.strip()
            if value:
                yield stamp.strip()[11:19], float(value)


def main():
    day = list(samples(sys.argv[1]))
    group = -(-len(day) // TABLE_SAMPLES)  # the smallest group that fits
    with open(sys.argv[2], "w", newline="") as out:
        for start in range(0, len(day), group):
            part = day[start:start + group]
            level = sum(v for _, v in part) / len(part)
            out.write("%s   %.3f\r\n" % (part[0][0], level))


if __name__ == "__main__":
    main()
