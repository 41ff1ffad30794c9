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

usage: score_finder.py CSV|- --flares LIST RECORDING... [--transmitters FILE]
       [--receiver LAT,LON] [--reference CSV] [--offset YYYY-MM-DD=MIN ...]
"""

import argparse
import csv
import gzip
import io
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

GOALS = {"mx": 0.95, "c5": 0.70, "unmatched": 0.7, "median_begin_min": 3.0}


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


def score(path_days, proposals, flares, transmitters, receiver_of, given_offsets):
    offsets = day_offsets(path_days, proposals, flares, given_offsets)
    rows, totals = [], {"mx": [0, 0], "c5": [0, 0], "unmatched": 0, "sunlit_days": 0, "mx_diffs": []}
    for (station, date) in sorted(path_days, key=lambda k: (k[1], k[0])):
        day_flares = flares.get(date, [])
        begins = proposals.get((station, date), [])
        offset = offsets[date]
        pairs = match(begins, day_flares, offset)
        tx, rx = transmitters.get(station), receiver_of[(station, date)]
        points = great_circle_points(tx, rx) if tx and rx else None
        counted = [f for f, flare in enumerate(day_flares) if points and flare["flux"] >= 5e-6 and
                   path_sunlit(points, date, flare["begin"] / 60.0) and
                   path_sunlit(points, date, flare["max"] / 60.0)]
        sunlit_day = points is not None and any(path_sunlit(points, date, h / 4.0) for h in range(96))
        found = [f for f in counted if f in pairs]
        missed = [f for f in counted if f not in pairs]
        matched = set(pairs.values())
        unmatched = sum(1 for p in range(len(begins))
                        if p not in matched and ((station, date), p) not in PART_SUNLIT)
        diffs = [begins[pairs[f]] - day_flares[f]["begin"] - offset for f in found]
        for f in counted:
            key = "mx" if day_flares[f]["class"][:1] in "MX" else None
            totals["c5"][1] += 1
            totals["c5"][0] += f in pairs
            if key:
                totals["mx"][1] += 1
                totals["mx"][0] += f in pairs
                if f in pairs:
                    totals["mx_diffs"].append(begins[pairs[f]] - day_flares[f]["begin"] - offset)
        if sunlit_day:
            totals["sunlit_days"] += 1
            totals["unmatched"] += unmatched
        rows.append((station, date, offset, [day_flares[f]["class"] for f in found],
                     [day_flares[f]["class"] for f in missed], unmatched, diffs))
    return rows, totals


def summary_line(name, totals):
    mx = totals["mx"][0] / totals["mx"][1] if totals["mx"][1] else float("nan")
    c5 = totals["c5"][0] / totals["c5"][1] if totals["c5"][1] else float("nan")
    per_day = totals["unmatched"] / totals["sunlit_days"] if totals["sunlit_days"] else float("nan")
    med = statistics.median(abs(d) for d in totals["mx_diffs"]) if totals["mx_diffs"] else float("nan")
    met = [mx >= GOALS["mx"], c5 >= GOALS["c5"], per_day <= GOALS["unmatched"],
           med <= GOALS["median_begin_min"]]
    marks = ["met" if m else "NOT met" for m in met]
    return (f"{name:10s} M/X {totals['mx'][0]}/{totals['mx'][1]} = {100 * mx:.0f}% ({marks[0]})  "
            f"C5+ {totals['c5'][0]}/{totals['c5'][1]} = {100 * c5:.0f}% ({marks[1]})  "
            f"unmatched/path-day {per_day:.2f} ({marks[2]})  "
            f"median |M/X begin| {med:.1f} min ({marks[3]})")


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("csv", help="the proposals' CSV, or - for standard input; with "
                        "--sunlit-hours, the first recording")
    parser.add_argument("recordings", nargs="+", help="the recordings the CSV was made from")
    parser.add_argument("--flares")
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
    if args.sunlit_hours or args.part_sunlit_hours:
        print_sunlit_hours([args.csv] + args.recordings, transmitters, args.receiver,
                           part=args.part_sunlit_hours)
        return
    if not args.flares:
        parser.error("--flares is needed to score")
    flares = read_flares(args.flares)
    given = {}
    for item in args.offset:
        day, minutes = item.split("=")
        given[tuple(int(x) for x in day.split("-"))] = float(minutes)
    receiver_of, path_days = {}, []
    fixed = tuple(float(x) for x in args.receiver.split(",")) if args.receiver else None
    for path in args.recordings:
        station, date, receiver = read_recording_header(path)
        path_days.append((station, date))
        receiver_of[(station, date)] = fixed or receiver

    rows, totals = score(path_days, read_proposals(args.csv), flares, transmitters, receiver_of, given)
    print(f"{'station':7s} {'date':10s} {'clock':>6s}  found (C5+ by daylight) / missed / "
          f"unmatched proposals / begin - flare begin - clock (min)")
    for station, date, offset, found, missed, unmatched, diffs in rows:
        print(f"{station:7s} {date[0]:04d}-{date[1]:02d}-{date[2]:02d} {offset:+6.1f}  "
              f"found {' '.join(found) or '-'} / missed {' '.join(missed) or '-'} / "
              f"unmatched {unmatched} / {' '.join(f'{d:+.0f}' for d in diffs) or '-'}")
    print(summary_line("finder", totals))
    if args.reference:
        _, ref_totals = score(path_days, read_proposals(args.reference), flares, transmitters,
                              receiver_of, given)
        print(summary_line("reference", ref_totals))


if __name__ == "__main__":
    main()
