#!/usr/bin/env python3
"""Scores proposed disturbances against a flare list.

Reads the CSV the finder's day driver prints (or the batch listing of events:
columns file,station,date,begin,max,end,importance,definiteness,flare), the
flare list, the transmitter table and the recordings themselves (for the
receiver's position and for the path-days that got no proposal at all), and
prints per station and day the flares found and missed, the proposals left
unmatched and the begin's timing differences, then the totals against the
goals.

Scoring rules:
- a flare counts for a path when the whole path (both ends and the great
  circle between them, sampled every few tens of kilometres) is sunlit
  (solar zenith angle at most 90 degrees) at the flare's begin and at its
  maximum;
- a proposal matches a flare when its begin lies from 30 minutes before the
  flare's begin to 10 minutes after its maximum (flare times moved by the
  day's clock offset);
- each proposal matches one flare at most: the strongest flares choose
  first, each the free proposal whose begin is nearest its begin. Every
  listed flare of the day takes part, also those that do not count, so a
  proposal of a night-time or weak flare is not called unmatched;
- the clock offset of a day (one logger records all its paths) is the median
  of begin minus flare begin over the day's M and X matches found with no
  offset; it is 0 when there is none, or the value given with --offset.
  The timing differences are begin minus flare begin minus that offset.

- a pair whose transmitter was off is not counted: on a synthetic day the
  truth says so; on a real day the trace does (see transmitter_off below: the
  path's level sits at the receiver's floor, the lowest level any of the
  receiver's paths reads that day, and far below its own daytime level);
- unmatched proposals are counted on path-days that have wholly sunlit hours,
  against the goals of 0.5 a path-day and 0.3 on path-days without a C5 flare
  in their sunlit hours; proposals beginning while the path is only partly
  sunlit may match but are not counted as unmatched.

usage: score_finder.py CSV|- --flares LIST RECORDING... [--transmitters FILE]
       [--receiver LAT,LON] [--reference CSV] [--offset YYYY-MM-DD=MIN ...]
   or: score_finder.py --program sid-analysis --flares LIST [--flux-dir DIR] RECORDING...
       (runs --events twice, with the day's flux files beside the recordings and
       without, and scores both)
   or: score_finder.py --program sid-analysis --truth truth.json
       (the synthetic days of bench/synth_days.py, flux present and absent)
   or: score_finder.py --loo sid-finder-days --flares LIST --flux-dir DIR RECORDING...
       (leave one day out for each constant chosen on the shared days)
"""

import argparse
import csv
import gzip
import io
import json
import math
import os
import re
import statistics
import subprocess
import sys

MATCH_BEFORE_BEGIN_MIN = 30.0
MATCH_AFTER_MAX_MIN = 10.0
PATH_STEP_KM = 50.0
EARTH_RADIUS_KM = 6371.0

# Used only when no transmitter table can be found: the shared days' paths.
FALLBACK_TRANSMITTERS = {
    "DHO": (53.0820, 7.6160), "GBZ": (54.9111, -3.2800), "GQD": (54.9111, -3.2800),
    "ICV": (40.9062, 9.7133), "NAA": (44.6333, -67.2833), "NSY": (37.1256, 14.4364),
}

# The proposals (path-day key, index) that begin while only part of the path
# is sunlit: they may match a flare but are not counted as unmatched.
PART_SUNLIT = set()

GOALS = {"mx": 0.95, "c5": 0.70, "unmatched": 0.5, "unmatched_quiet": 0.3,
         "median_begin_min": 2.0}


# ---- the Sun ---------------------------------------------------------------

def days_from_civil(year, month, day):
    year -= month <= 2
    era = (year if year >= 0 else year - 399) // 400
    yoe = year - era * 400
    doy = (153 * (month + (-3 if month > 2 else 9)) + 2) // 5 + day - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe - 719468


def solar_zenith_deg(year, month, day, hours, lat_deg, lon_deg):
    """The Sun's zenith angle by the Almanac's low-precision formulae."""
    n = days_from_civil(year, month, day) - days_from_civil(2000, 1, 1) - 0.5 + hours / 24.0
    mean_lon = math.radians((280.460 + 0.9856474 * n) % 360.0)
    anomaly = math.radians((357.528 + 0.9856003 * n) % 360.0)
    ecl_lon = mean_lon + math.radians(1.915 * math.sin(anomaly) + 0.020 * math.sin(2 * anomaly))
    obliquity = math.radians(23.439 - 0.0000004 * n)
    ra = math.atan2(math.cos(obliquity) * math.sin(ecl_lon), math.cos(ecl_lon))
    dec = math.asin(math.sin(obliquity) * math.sin(ecl_lon))
    gmst_deg = (280.46061837 + 360.98564736629 * n) % 360.0
    hour_angle = math.radians(gmst_deg + lon_deg) - ra
    lat = math.radians(lat_deg)
    cos_z = math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(hour_angle)
    return math.degrees(math.acos(max(-1.0, min(1.0, cos_z))))


def great_circle_points(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    d = 2 * math.asin(math.sqrt(math.sin((lat2 - lat1) / 2) ** 2 +
                                math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2))
    steps = max(1, int(math.ceil(d * EARTH_RADIUS_KM / PATH_STEP_KM)))
    points = []
    for k in range(steps + 1):
        f = k / steps
        if d == 0:
            points.append(a)
            continue
        s1, s2 = math.sin((1 - f) * d) / math.sin(d), math.sin(f * d) / math.sin(d)
        x = s1 * math.cos(lat1) * math.cos(lon1) + s2 * math.cos(lat2) * math.cos(lon2)
        y = s1 * math.cos(lat1) * math.sin(lon1) + s2 * math.cos(lat2) * math.sin(lon2)
        z = s1 * math.sin(lat1) + s2 * math.sin(lat2)
        points.append((math.degrees(math.atan2(z, math.hypot(x, y))), math.degrees(math.atan2(y, x))))
    return points


def path_sunlit(points, date, hours):
    year, month, day = date
    return all(solar_zenith_deg(year, month, day, hours, p[0], p[1]) <= 90.0 for p in points)


# ---- inputs ----------------------------------------------------------------

def read_transmitters(path):
    text = None
    if path and os.path.exists(path):
        text = open(path, encoding="utf-8").read()
    if text is None:
        here = os.path.dirname(os.path.abspath(__file__))
        local = os.path.join(here, "..", "data", "transmitters.csv")
        if os.path.exists(local):
            text = open(local, encoding="utf-8").read()
    if text is None:
        try:
            text = subprocess.run(["git", "-C", "/work/wt/sun", "show", "sun:data/transmitters.csv"],
                                  capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError):
            return dict(FALLBACK_TRANSMITTERS)
    table = {}
    lines = [line for line in text.splitlines() if line and not line.startswith("#")]
    for row in csv.DictReader(lines):
        table[row["call_sign"].strip().upper()] = (float(row["latitude_deg"]), float(row["longitude_deg"]))
    return table or dict(FALLBACK_TRANSMITTERS)


def open_text(path):
    raw = open(path, "rb").read()
    if raw[:2] == b"\x1f\x8b":
        raw = gzip.decompress(raw)
    return raw.decode("latin-1")


def read_recording_header(path):
    """Station, date (y, m, d) and receiver (lat, lon) of a recording, from
    its key-value header, else from its name."""
    header = {}
    first_date = None
    for line in io.StringIO(open_text(path)):
        if line.startswith("#"):
            m = re.match(r"#\s*([^=]+?)\s*=\s*(.*?)\s*$", line)
            if m:
                header[m.group(1).lower()] = m.group(2)
            continue
        m = re.match(r"(\d{4})-(\d\d)-(\d\d)", line)
        if m:
            first_date = tuple(int(g) for g in m.groups())
        break
    station = header.get("stationid", "")
    name = re.search(r"_([A-Z0-9]{2,6})_(\d{4})-(\d\d)-(\d\d)", os.path.basename(path))
    if not station and name:
        station = name.group(1)
    date = first_date
    if "utc_starttime" in header:
        m = re.match(r"(\d{4})-(\d\d)-(\d\d)", header["utc_starttime"])
        if m:
            date = tuple(int(g) for g in m.groups())
    if date is None and name:
        date = tuple(int(g) for g in name.groups()[1:])
    receiver = None
    if "latitude" in header and "longitude" in header:
        receiver = (float(header["latitude"]), float(header["longitude"]))
    return station.upper(), date, receiver


def class_flux(text):
    scale = {"A": 1e-8, "B": 1e-7, "C": 1e-6, "M": 1e-5, "X": 1e-4}.get(text[:1], 0.0)
    try:
        return scale * float(text[1:])
    except ValueError:
        return 0.0


def read_flares(path):
    """The list's flares by date. Rows carry a leading row number the
    header does not name: row, date, event, begin, max, end, satellite,
    channel, class letter, class, ..."""
    flares = {}
    with open(path, encoding="utf-8") as f:
        for row in csv.reader(f):
            if len(row) < 10 or not row[1].isdigit() or len(row[1]) != 8:
                continue
            date = (int(row[1][:4]), int(row[1][4:6]), int(row[1][6:8]))
            try:
                begin, peak, end = (int(t[:2]) * 60 + int(t[2:4]) for t in row[3:6])
            except ValueError:
                continue
            if peak < begin:
                peak += 1440
            if end < peak:
                end += 1440
            flares.setdefault(date, []).append(
                {"begin": begin, "max": peak, "end": end, "class": row[9].strip(),
                 "flux": class_flux(row[9].strip())})
    return flares


def minutes_of(hhmm):
    return int(hhmm[:2]) * 60 + int(hhmm[2:4])


def read_proposals(source):
    text = sys.stdin.read() if source == "-" else open(source, encoding="utf-8").read()
    proposals = {}
    for row in csv.DictReader(io.StringIO(text)):
        date = tuple(int(x) for x in row["date"].split("-"))
        key = (row["station"].upper(), date)
        proposals.setdefault(key, []).append(minutes_of(row["begin"]))
        if row.get("sunlit") == "part":
            PART_SUNLIT.add((key, len(proposals[key]) - 1))
    return proposals


# ---- matching --------------------------------------------------------------

def match(begins, flares, offset_min):
    """Flare index -> proposal index, the strongest flares choosing first."""
    taken = set()
    pairs = {}
    for f in sorted(range(len(flares)), key=lambda i: -flares[i]["flux"]):
        flare = flares[f]
        start = flare["begin"] + offset_min
        low, high = start - MATCH_BEFORE_BEGIN_MIN, flare["max"] + offset_min + MATCH_AFTER_MAX_MIN
        best = None
        for p, begin in enumerate(begins):
            if p in taken or begin < low or begin > high:
                continue
            if best is None or abs(begin - start) < abs(begins[best] - start):
                best = p
        if best is not None:
            taken.add(best)
            pairs[f] = best
    return pairs


def day_offsets(path_days, proposals, flares, given):
    offsets = {}
    by_date = {}
    for (station, date) in path_days:
        day_flares = flares.get(date, [])
        begins = proposals.get((station, date), [])
        for f, p in match(begins, day_flares, 0.0).items():
            if day_flares[f]["class"][:1] in "MX":
                by_date.setdefault(date, []).append(begins[p] - day_flares[f]["begin"])
    for date in {d for (_, d) in path_days}:
        if date in given:
            offsets[date] = given[date]
        else:
            offsets[date] = statistics.median(by_date[date]) if date in by_date else 0.0
    return offsets


def minute_levels(path):
    """The recording's median level of each minute (None where empty), and
    whether any level is at or below zero (a signed output)."""
    per = [[] for _ in range(1440)]
    signed = False
    for line in io.StringIO(open_text(path)):
        if not line[:1].isdigit():
            continue
        m = re.match(r"\d{4}-\d\d-\d\d[ T](\d\d):(\d\d):\d\d(?:\.\d*)?\s*,\s*([-+0-9.eE]+)", line)
        if not m:
            continue
        value = float(m.group(3))
        signed = signed or value <= 0.0
        per[min(1439, int(m.group(1)) * 60 + int(m.group(2)))].append(value)
    return [statistics.median(v) if v else None for v in per], signed


# The transmitter is off where the path's level, over the 11 minutes around,
# lies within FLOOR_BAND_DB of the receiver's floor (the 1 % level of the
# lowest of its paths: what the receiver hears with no carrier) and at least
# FAR_BELOW_DB under the path's own median level of the day: a carrier that is
# there, however weak, keeps a path apart from the receiver's noise and has a
# day curve; one switched off reads the noise, the same on every path.
FLOOR_BAND_DB = 6.0
FAR_BELOW_DB = 10.0


def transmitter_off_minutes(levels_by_path):
    """For each path of one receiver-day, the set of minutes its transmitter
    was off, by the rule above. Signed levels are left alone."""
    floors, off = [], {}
    for key, (levels, signed) in levels_by_path.items():
        known = sorted(v for v in levels if v is not None and v > 0)
        if known and not signed:
            floors.append(known[max(0, int(0.01 * len(known)) - 1)])
    if not floors:
        return {key: set() for key in levels_by_path}
    floor_db = 10 * math.log10(min(floors))
    for key, (levels, signed) in levels_by_path.items():
        off[key] = set()
        known = [v for v in levels if v is not None and v > 0]
        if signed or not known:
            continue
        own_db = 10 * math.log10(statistics.median(known))
        for m in range(1440):
            near = [v for v in levels[max(0, m - 5):m + 6] if v is not None and v > 0]
            if not near:
                continue
            db = 10 * math.log10(statistics.median(near))
            if db <= floor_db + FLOOR_BAND_DB and db <= own_db - FAR_BELOW_DB:
                off[key].add(m)
    return off


def pair_off(off_minutes, flare, offset):
    """True when the transmitter was off for more than half of the minutes
    from the flare's begin to its maximum (on the recording's clock)."""
    first, last = int(flare["begin"] + offset), int(flare["max"] + offset)
    minutes = range(max(0, first), min(1440, last + 1))
    if not minutes:
        return False
    return sum(1 for m in minutes if m in off_minutes) * 2 > len(minutes)


def new_totals():
    return {"mx": [0, 0], "c5": [0, 0], "unmatched": 0, "sunlit_days": 0, "quiet_unmatched": 0,
            "quiet_days": 0, "mx_diffs": [], "off_pairs": 0, "clock": [0, 0]}


def add_totals(into, more):
    for key in ("mx", "c5", "clock"):
        into[key][0] += more[key][0]
        into[key][1] += more[key][1]
    for key in ("unmatched", "sunlit_days", "quiet_unmatched", "quiet_days", "off_pairs"):
        into[key] += more[key]
    into["mx_diffs"] += more["mx_diffs"]


def score(path_days, proposals, flares, transmitters, receiver_of, given_offsets, off_of=None):
    offsets = day_offsets(path_days, proposals, flares, given_offsets)
    rows, totals = [], new_totals()
    for (station, date) in sorted(path_days, key=lambda k: (k[1], k[0])):
        day_flares = flares.get(date, [])
        begins = proposals.get((station, date), [])
        offset = offsets[date]
        pairs = match(begins, day_flares, offset)
        tx, rx = transmitters.get(station), receiver_of[(station, date)]
        points = great_circle_points(tx, rx) if tx and rx else None
        off_minutes = (off_of or {}).get((station, date), set())
        sunlit_flares = [f for f, flare in enumerate(day_flares) if points and
                         path_sunlit(points, date, flare["begin"] / 60.0) and
                         path_sunlit(points, date, flare["max"] / 60.0)]
        counted, off_pairs = [], []
        for f in sunlit_flares:
            if day_flares[f]["flux"] < 5e-6:
                continue
            (off_pairs if pair_off(off_minutes, day_flares[f], offset) else counted).append(f)
        sunlit_day = points is not None and any(path_sunlit(points, date, h / 4.0) for h in range(96))
        quiet_day = sunlit_day and not any(day_flares[f]["flux"] >= 5e-6 for f in sunlit_flares)
        found = [f for f in counted if f in pairs]
        missed = [f for f in counted if f not in pairs]
        matched = set(pairs.values())
        unmatched = sum(1 for p in range(len(begins))
                        if p not in matched and ((station, date), p) not in PART_SUNLIT)
        diffs = [begins[pairs[f]] - day_flares[f]["begin"] - offset for f in found]
        day = new_totals()
        for f in counted:
            day["c5"][1] += 1
            day["c5"][0] += f in pairs
            if day_flares[f]["class"][:1] in "MX":
                day["mx"][1] += 1
                day["mx"][0] += f in pairs
                if f in pairs:
                    day["mx_diffs"].append(begins[pairs[f]] - day_flares[f]["begin"] - offset)
        day["off_pairs"] = len(off_pairs)
        if sunlit_day:
            day["sunlit_days"] += 1
            day["unmatched"] += unmatched
        if quiet_day:
            day["quiet_days"] += 1
            day["quiet_unmatched"] += unmatched
        add_totals(totals, day)
        rows.append((station, date, offset, [day_flares[f]["class"] for f in found],
                     [day_flares[f]["class"] for f in missed], unmatched, diffs,
                     [day_flares[f]["class"] for f in off_pairs], day))
    return rows, totals


def ratio(pair):
    return pair[0] / pair[1] if pair[1] else float("nan")


def summary_line(name, totals):
    mx, c5 = ratio(totals["mx"]), ratio(totals["c5"])
    per_day = totals["unmatched"] / totals["sunlit_days"] if totals["sunlit_days"] else float("nan")
    quiet = totals["quiet_unmatched"] / totals["quiet_days"] if totals["quiet_days"] else float("nan")
    med = statistics.median(abs(d) for d in totals["mx_diffs"]) if totals["mx_diffs"] else float("nan")
    values = [mx, c5, per_day, quiet, med]
    met = [mx >= GOALS["mx"], c5 >= GOALS["c5"], per_day <= GOALS["unmatched"],
           quiet <= GOALS["unmatched_quiet"], med <= GOALS["median_begin_min"]]
    marks = ["-" if math.isnan(v) else "met" if m else "NOT met" for v, m in zip(values, met)]
    line = (f"{name:14s} M/X {totals['mx'][0]}/{totals['mx'][1]} = {100 * mx:.0f}% ({marks[0]})  "
            f"C5+ {totals['c5'][0]}/{totals['c5'][1]} = {100 * c5:.0f}% ({marks[1]})  "
            f"unmatched/path-day {per_day:.2f} ({marks[2]}), without C5 {quiet:.2f} "
            f"on {totals['quiet_days']} ({marks[3]})  "
            f"median |M/X begin| {med:.1f} min ({marks[4]})  "
            f"[{totals['off_pairs']} C5+ pairs with the transmitter off left out]")
    if totals["clock"][1]:
        line += f"  clock within 2 min on {totals['clock'][0]}/{totals['clock'][1]} receiver-days"
    return line


def print_rows(rows):
    print(f"{'station':7s} {'date':10s} {'clock':>6s}  found (C5+ by daylight) / missed / "
          f"unmatched proposals / begin - flare begin - clock (min) / transmitter off")
    for station, date, offset, found, missed, unmatched, diffs, off, _ in rows:
        print(f"{station:7s} {date[0]:04d}-{date[1]:02d}-{date[2]:02d} {offset:+6.1f}  "
              f"found {' '.join(found) or '-'} / missed {' '.join(missed) or '-'} / "
              f"unmatched {unmatched} / {' '.join(f'{d:+.0f}' for d in diffs) or '-'}"
              f"{' / off ' + ' '.join(off) if off else ''}")


def print_days(rows, name):
    """One line a date: the day's paths together."""
    by_date = {}
    for row in rows:
        by_date.setdefault(row[1], new_totals())
        add_totals(by_date[row[1]], row[8])
    for date in sorted(by_date):
        print(summary_line(f"{name} {date[0]:04d}-{date[1]:02d}-{date[2]:02d}", by_date[date]))


def print_sunlit_hours(recordings, transmitters, receiver_text, part=False):
    """The minutes of the day when the whole path is sunlit (with part: when
    either end is), as spans."""
    fixed = tuple(float(x) for x in receiver_text.split(",")) if receiver_text else None
    print("file,begin_h,end_h")
    for path in recordings:
        station, date, receiver = read_recording_header(path)
        tx, rx = transmitters.get(station), fixed or receiver
        if not (tx and rx and date):
            continue
        points = great_circle_points(tx, rx)
        if part:
            lit = [path_sunlit([tx], date, m / 60.0) or path_sunlit([rx], date, m / 60.0)
                   for m in range(1441)]
        else:
            lit = [path_sunlit(points, date, m / 60.0) for m in range(1441)]
        m = 0
        while m < 1441:
            if not lit[m]:
                m += 1
                continue
            first = m
            while m < 1441 and lit[m]:
                m += 1
            print(f"{path},{first / 60.0:.4f},{min(m, 1440) / 60.0:.4f}")


# ---- running the program -----------------------------------------------------

def unpacked_copies(recordings, folder):
    """Each recording copied into the folder, unpacked when compressed."""
    copies = []
    for path in recordings:
        name = os.path.basename(path)
        if name.endswith(".gz"):
            name = name[:-3]
        target = os.path.join(folder, name)
        with open(target, "w", encoding="latin-1") as out:
            out.write(open_text(path))
        copies.append(target)
    return copies


def run_events(program, recordings, jobs=None):
    command = [program, "--events"] + (["--jobs", str(jobs)] if jobs else []) + recordings
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode not in (0, 1):
        sys.exit(f"{program} --events failed: {result.stderr[-2000:]}")
    return result.stdout


def listing_clocks(text):
    """(station, date) -> the listing's clock_offset (None when empty)."""
    clocks = {}
    for row in csv.DictReader(io.StringIO(text)):
        date = tuple(int(x) for x in row["date"].split("-"))
        value = row.get("clock_offset", "")
        clocks[(row["station"].upper(), date)] = float(value) if value else None
    return clocks


def flux_files_for(dates, flux_dir):
    files = []
    for date in dates:
        compact = f"{date[0]:04d}{date[1]:02d}{date[2]:02d}"
        for cadence in ("1m", "5m"):
            candidate = os.path.join(flux_dir, f"{compact}_Gp_xr_{cadence}.txt")
            if os.path.exists(candidate):
                files.append(candidate)
    return files


def both_runs(program, recordings, flux_files):
    """The listing with the flux files beside the recordings, and without."""
    import shutil
    import tempfile
    listings = {}
    for name, with_flux in (("flux", True), ("no flux", False)):
        with tempfile.TemporaryDirectory() as folder:
            copies = unpacked_copies(recordings, folder)
            if with_flux:
                for f in flux_files:
                    shutil.copy(f, folder)
            text = run_events(program, copies)
            # The listing names the copies; the scoring keys on station and date.
            listings[name] = text
    return listings


def proposals_of_text(text):
    return read_proposals_text(text)


def read_proposals_text(text):
    proposals = {}
    for row in csv.DictReader(io.StringIO(text)):
        date = tuple(int(x) for x in row["date"].split("-"))
        key = (row["station"].upper(), date)
        proposals.setdefault(key, []).append(minutes_of(row["begin"]))
        if row.get("sunlit") == "part":
            PART_SUNLIT.add((key, len(proposals[key]) - 1))
    return proposals


def off_by_trace(recordings):
    """(station, date) -> minutes off, each receiver-day's paths taken together."""
    groups = {}
    for path in recordings:
        station, date, receiver = read_recording_header(path)
        groups.setdefault((date, receiver), {})[(station, date)] = minute_levels(path)
    off = {}
    for group in groups.values():
        off.update(transmitter_off_minutes(group))
    return off


def truth_inputs(truth_path):
    """The synthetic days' flares (list rows), offsets, recordings and the
    minutes each transmitter was off, from bench/synth_days.py's truth."""
    days = json.load(open(truth_path))
    flares, offsets, recordings, off = {}, {}, [], {}
    for day in days:
        date = tuple(int(x) for x in day["date"].split("-"))
        flares[date] = [{"begin": f["begin"], "max": f["max"], "end": f["end"], "class": f["class"],
                         "flux": class_flux(f["class"])} for f in day["flares"]]
        offsets[date] = day["offset_min"]
        for path in day["paths"]:
            recordings.append(path["file"])
            minutes = set()
            for a, b in path["off"]:
                minutes.update(range(int(a + day["offset_min"]), int(b + day["offset_min"]) + 1))
            off[(path["station"].upper(), date)] = minutes
    return days, flares, offsets, recordings, off


def score_listing(text, path_days, flares, transmitters, receiver_of, given, off, name, per_path,
                  truth_offsets=None):
    PART_SUNLIT.clear()
    rows, totals = score(path_days, read_proposals_text(text), flares, transmitters, receiver_of,
                         given, off)
    if truth_offsets is not None:
        clocks = listing_clocks(text)
        for date, true_offset in truth_offsets.items():
            values = [v for (st, d), v in clocks.items() if d == date]
            totals["clock"][1] += 1
            if values and values[0] is not None and abs(values[0] - true_offset) <= 2.0:
                totals["clock"][0] += 1
    if per_path:
        print_rows(rows)
    print_days(rows, name)
    print(summary_line(f"{name} total", totals))
    return rows, totals


# ---- leave one day out ----------------------------------------------------------

# The constants chosen by looking at the shared days (FinderTuning) and the
# values each is chosen among.
TUNING_GRID = {"blind": [4.0, 4.5, 5.0, 5.5], "guided": [3.0, 3.5, 4.0], "known": [2.5, 3.0, 3.5],
               "witness": [3.0, 3.5, 4.0], "lone": [6.0, 7.0, 8.0]}
DEFAULTS = {"blind": 4.5, "guided": 3.5, "known": 3.0, "witness": 3.5, "lone": 7.0}


def objective(totals):
    """What a choice is judged by on the days it may look at: C5+ pairs found
    less the unmatched proposals (one false proposal costs a found pair)."""
    return totals["c5"][0] - totals["unmatched"]


def leave_one_day_out(driver, recordings, flares, transmitters, receiver_of, path_days, flux_dir, off):
    import tempfile
    sunlit = io.StringIO()
    part = io.StringIO()
    stdout = sys.stdout
    try:
        sys.stdout = sunlit
        print_sunlit_hours(recordings, transmitters, None)
        sys.stdout = part
        print_sunlit_hours(recordings, transmitters, None, part=True)
    finally:
        sys.stdout = stdout
    with tempfile.TemporaryDirectory() as folder:
        sunlit_file, part_file = os.path.join(folder, "sunlit.csv"), os.path.join(folder, "part.csv")
        open(sunlit_file, "w").write(sunlit.getvalue())
        open(part_file, "w").write(part.getvalue())
        dates = sorted({d for _, d in path_days})
        print("leave one day out (flux beside; objective: C5+ pairs found less unmatched proposals "
              "on the other days, a tie to the default)")
        for constant, values in TUNING_GRID.items():
            per_value = {}
            for value in values:
                command = [driver, "--sunlit", sunlit_file, "--part-sunlit", part_file, "--flux-dir",
                           flux_dir, "--tune", f"{constant}={value}"] + recordings
                text = subprocess.run(command, capture_output=True, text=True).stdout
                PART_SUNLIT.clear()
                rows, _ = score(path_days, read_proposals_text(text), flares, transmitters, receiver_of,
                                {}, off)
                by_date = {}
                for row in rows:
                    by_date.setdefault(row[1], new_totals())
                    add_totals(by_date[row[1]], row[8])
                per_value[value] = by_date
            for left in dates:
                def on_others(value):
                    t = new_totals()
                    for d in dates:
                        if d != left:
                            add_totals(t, per_value[value][d])
                    return objective(t)
                best = max(values, key=lambda v: (on_others(v), v == DEFAULTS[constant]))
                t = per_value[best][left]
                print(f"  {constant:8s} left out {left[0]:04d}-{left[1]:02d}-{left[2]:02d}: chosen "
                      f"{best:g} (default {DEFAULTS[constant]:g}); left-out day M/X "
                      f"{t['mx'][0]}/{t['mx'][1]}, C5+ {t['c5'][0]}/{t['c5'][1]}, unmatched "
                      f"{t['unmatched']} on {t['sunlit_days']} path-days")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("csv", nargs="?", help="the proposals' CSV, or - for standard input; "
                        "with --program or --loo, the first recording")
    parser.add_argument("recordings", nargs="*", help="the recordings the CSV was made from")
    parser.add_argument("--flares")
    parser.add_argument("--truth", help="the truth of synthetic days (bench/synth_days.py)")
    parser.add_argument("--program", help="run this program's --events, flux present and absent")
    parser.add_argument("--flux-dir", help="the folder of the days' flux files (with --program)")
    parser.add_argument("--loo", help="the day driver (sid-finder-days): leave one day out")
    parser.add_argument("--per-path", action="store_true", help="print every path-day too")
    parser.add_argument("--sunlit-hours", action="store_true",
                        help="print each recording's sunlit hours of the whole path instead "
                        "(file,begin_h,end_h), for the day driver's --sunlit")
    parser.add_argument("--part-sunlit-hours", action="store_true",
                        help="as --sunlit-hours, the hours either end of the path is sunlit, "
                        "for the day driver's --part-sunlit")
    parser.add_argument("--transmitters")
    parser.add_argument("--receiver", help="LAT,LON, when the recordings do not say")
    parser.add_argument("--reference", help="a second CSV (the reference rule) for the totals")
    parser.add_argument("--offset", action="append", default=[], help="YYYY-MM-DD=MIN")
    args = parser.parse_args()

    transmitters = read_transmitters(args.transmitters)
    recordings = ([args.csv] if args.csv and (args.program or args.loo) else []) + args.recordings
    if args.sunlit_hours or args.part_sunlit_hours:
        print_sunlit_hours([args.csv] + args.recordings, transmitters, args.receiver,
                           part=args.part_sunlit_hours)
        return
    given = {}
    for item in args.offset:
        day, minutes = item.split("=")
        given[tuple(int(x) for x in day.split("-"))] = float(minutes)
    truth_offsets = None
    if args.truth:
        days, flares, truth_offsets, recordings, off = truth_inputs(args.truth)
        given.update(truth_offsets)
        flux_files = [os.path.join(os.path.dirname(p), f) for p in recordings[:1]
                      for f in os.listdir(os.path.dirname(p)) if "_Gp_xr_" in f]
    else:
        if not args.flares:
            parser.error("--flares (or --truth) is needed to score")
        flares = read_flares(args.flares)
        off = off_by_trace(recordings) if (args.program or args.loo) else None
        flux_files = flux_files_for(sorted({read_recording_header(p)[1] for p in recordings}),
                                    args.flux_dir or os.path.dirname(recordings[0]))
    receiver_of, path_days = {}, []
    fixed = tuple(float(x) for x in args.receiver.split(",")) if args.receiver else None
    for path in recordings:
        station, date, receiver = read_recording_header(path)
        path_days.append((station, date))
        receiver_of[(station, date)] = fixed or receiver

    if args.loo:
        leave_one_day_out(args.loo, recordings, flares, transmitters, receiver_of, path_days,
                          args.flux_dir or os.path.dirname(recordings[0]), off)
        return
    if args.program:
        listings = both_runs(args.program, recordings, flux_files)
        for name in ("flux", "no flux"):
            print(f"== {name} ==")
            score_listing(listings[name], path_days, flares, transmitters, receiver_of, given, off,
                          name, args.per_path, truth_offsets if name == "flux" else None)
        return
    PART_SUNLIT.clear()
    rows, totals = score(path_days, read_proposals(args.csv), flares, transmitters, receiver_of, given)
    print_rows(rows)
    print(summary_line("finder", totals))
    if args.reference:
        PART_SUNLIT.clear()
        _, ref_totals = score(path_days, read_proposals(args.reference), flares, transmitters,
                              receiver_of, given)
        print(summary_line("reference", ref_totals))


if __name__ == "__main__":
    main()
