#!/usr/bin/env python3
"""Runs random key scripts with two builds' sid-screenshot and compares what a
user and the report's readers see: the page without row 24 (where messages
may be new), every file the run leaves in its folder, and the exit status.
Besides each whole script, a few of its prefixes are run, each giving the
page as it stood at that key.

  compare.py BASELINE_BUILD CURRENT_BUILD [--scripts N] [--seed S]
             [--modes short,low,upper,all] [--prefixes K] [--jobs J] [--reduce]

BASELINE_BUILD and CURRENT_BUILD are build folders holding sid-screenshot
(for example an older commit's worktree's build/release). Exit status 1 when
anything differed; each difference is printed with its seed and mode, and
with --reduce the first one is shrunk to a short script that still shows it.
"""

import argparse
import hashlib
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyscripts  # noqa: E402

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
MESSAGE_ROW_PX = range(23 * 14, 24 * 14)  # text row 24


def page_rows(path):
    """The rows of a palette PNG as tuples of RGB colours (any bit depth, no
    interlacing), so that differently encoded pages compare by their pixels."""
    data = open(path, "rb").read()
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert colour_type == 3 and body[12] == 0, "palette PNG without interlacing"
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    per_byte = 8 // depth
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride) if kind else ():
            a = line[i - 1] if i else 0
            b, c = previous[i], previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            else:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        mask = (1 << depth) - 1
        indices = [(byte >> (8 - depth * (k + 1))) & mask for byte in line for k in range(per_byte)]
        rows.append(tuple(palette[i] for i in indices[:width]))
    return rows


def lay_out(folder, files):
    os.makedirs(folder)
    for name in ("day-clock.txt", "day-pairs.txt"):
        shutil.copy(os.path.join(EXAMPLES, name), folder)
    for name in sorted(files, key=lambda n: n.count("/")):
        path = os.path.join(folder, name)
        if files[name] is None:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(files[name])


def folder_contents(folder):
    contents = {}
    for root, dirs, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                contents[os.path.relpath(path, folder)] = hashlib.sha1(f.read()).hexdigest()
        for name in dirs:
            contents[os.path.relpath(os.path.join(root, name), folder) + "/"] = "folder"
    return contents


def run_build(build, keys, files, scratch):
    """(exit status, page rows without row 24, folder contents) of one run."""
    folder = tempfile.mkdtemp(dir=scratch)
    shutil.rmtree(folder)
    lay_out(folder, files)
    png = folder + ".png"
    status = subprocess.run([os.path.join(build, "sid-screenshot"), png,
                             "".join(keys).encode("latin-1")],
                            cwd=folder, capture_output=True, timeout=120).returncode
    rows = None
    if os.path.exists(png):
        rows = [row for y, row in enumerate(page_rows(png)) if y not in MESSAGE_ROW_PX]
        os.remove(png)
    contents = folder_contents(folder)
    shutil.rmtree(folder)
    return status, rows, contents


def differences(builds, keys, files, scratch):
    base = run_build(builds[0], keys, files, scratch)
    current = run_build(builds[1], keys, files, scratch)
    found = []
    if base[0] != current[0]:
        found.append("exit status %d, now %d" % (base[0], current[0]))
    if base[1] != current[1]:
        found.append("page")
    if base[2] != current[2]:
        changed = sorted({name for name, _ in set(base[2].items()) ^ set(current[2].items())})
        found.append("files " + ", ".join(changed))
    return found


def check_seed(task):
    seed, mode, prefixes, builds, scratch = task
    keys, files = keyscripts.generate(seed, mode)
    rng = random.Random(seed)
    cuts = [len(keys)] + sorted(rng.sample(range(len(keys)), min(prefixes, len(keys))))
    for cut in cuts:
        found = differences(builds, keys[:cut], files, scratch)
        if found:
            return seed, mode, cut, len(keys), found
    return seed, mode, None, len(keys), []


def reduce(builds, keys, files, scratch):
    """A shorter script with a difference still: chunks of keys left out while
    one remains (the files stay as they are)."""
    chunk = max(1, len(keys) // 2)
    while chunk >= 1:
        start = 0
        while start < len(keys):
            trial = keys[:start] + keys[start + chunk:]
            if trial and differences(builds, trial, files, scratch):
                keys = trial
            else:
                start += chunk
        chunk //= 2
    return keys


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("baseline")
    parser.add_argument("current")
    parser.add_argument("--scripts", type=int, default=200)
    parser.add_argument("--seed", type=int, default=0, help="the first script's seed")
    parser.add_argument("--modes", default=",".join(keyscripts.MODES))
    parser.add_argument("--prefixes", type=int, default=3, help="prefixes run per script")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--reduce", action="store_true")
    args = parser.parse_args()
    builds = (os.path.abspath(args.baseline), os.path.abspath(args.current))
    modes = args.modes.split(",")
    scratch = tempfile.mkdtemp(prefix="sid-differential-")
    tasks = [(seed, modes[seed % len(modes)], args.prefixes, builds, scratch)
             for seed in range(args.seed, args.seed + args.scripts)]
    failures, keys_run = [], 0
    with Pool(args.jobs) as pool:
        for seed, mode, cut, length, found in pool.imap_unordered(check_seed, tasks):
            keys_run += length
            if found:
                failures.append((seed, mode, cut))
                print("seed %d (%s), first %d keys: %s" % (seed, mode, cut, "; ".join(found)))
    print("%d scripts (%d keys), %d with differences" % (len(tasks), keys_run, len(failures)))
    if failures and args.reduce:
        seed, mode, cut = min(failures)
        keys, files = keyscripts.generate(seed, mode)
        short = reduce(builds, keys[:cut], files, scratch)
        print("seed %d reduced to %d keys: %r" % (seed, len(short), "".join(short)))
        print("files: %s" % sorted(name for name in files))
    shutil.rmtree(scratch)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
