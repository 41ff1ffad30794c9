#!/usr/bin/env python3
"""Makes synthetic receiver-days whose truth is known, to score the finder on
days nobody has tuned it on.

Each receiver-day is one logger on one date recording four paths with one
clock, and the day's X-ray flux file beside them. Nothing here is taken from
the shared recordings: the shapes, the noise and the responses are drawn from
wide ranges of what the physics and the loggers make, and every draw comes
from the seed.

- The Sun: each path's great circle is sampled every 100 km; minute by minute
  the share of it in daylight and the mean sqrt(cos zenith) over it set the
  diurnal curve and how strongly a flare moves the path.
- Diurnal curves of four kinds: rising by day, falling by day, either with
  dips at the terminator crossings, and two-mode interference paths whose day
  curve undulates (|1 + r e^(i phase)|, the phase following the ionosphere).
- Flares: a day's count of C1-or-above flares is Poisson with the day's
  activity (quiet 0.5, low 3, moderate 8, high 15 a day), peaks from a power
  law (dN/dF ~ F^-2 from C1, capped at X10), rise times of a few to 40
  minutes, decays of one to three rise times; a fifth of the M and X flares
  rise twice (a precursor, then the main part 15-40 minutes later).
- The flux: a slowly wandering background of B2-C3 plus the flares, written
  as a 1- or 5-minute list in the space weather service's text layout.
- Responses: the ionosphere follows the log of the flux over its background
  with a lag (about 1.5 minutes up, 3-10 minutes down), scaled by the path's
  illumination; each path has a gain of either sign (1.5-6 dB a decade of
  flux), each flare-path pair a log-normal scatter of it; 6 % of pairs do not
  respond and 15 % respond at a third. On interference paths the response
  moves the phase too, which gives fast deep nulls.
- Noise: white (0.02-0.4 dB a sample, twice that at night), a slow wander
  (0.05-0.5 dB, 20-60 min), spikes (0-6 an hour) and sferic bursts.
- The transmitter: off stretches at the receiver's floor (a quarter of the
  path-days, 10 minutes to 6 hours), power steps that stay (a sixth), short
  keying gaps.
- The logger: a clock offset of -25..+25 minutes (a fifth of the days keep
  time), 1-, 5- or 20-second sampling, and on a fifth of the receivers a
  signed detector output (about -5..+5 V, clipped at the ends) instead of an
  amplitude.

The truth (truth.json) gives, per receiver-day, the clock offset, the flares
(UT minutes: begin, max, end, class) and per path its file, its responses and
the hours its transmitter was off (UT minutes).

usage: synth_days.py OUT_DIR [--days 100] [--seed 1]
"""

import argparse
import datetime
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import score_finder  # noqa: E402  (the Sun and the transmitter table)

# Receivers: (name, latitude, longitude, the transmitters it may record).
RECEIVERS = [
    ("Synth-Pannonia", 47.2, 19.4, ["DHO", "GQD", "ICV", "HWU", "NSY", "NRK", "NAA"]),
    ("Synth-Iberia", 39.5, -4.0, ["DHO", "GBZ", "HWU", "ICV", "NSY", "NAA", "NRK"]),
    ("Synth-Prairie", 40.0, -100.0, ["NAA", "NLK", "NML", "NPM"]),
    ("Synth-Kanto", 36.0, 139.5, ["JJI", "NWC", "NPM", "NLK"]),
    ("Synth-Deccan", 17.4, 78.5, ["NWC", "JJI", "DHO", "ICV", "NSY", "HWU"]),
    ("Synth-Highveld", -26.0, 28.0, ["NWC", "DHO", "HWU", "NSY", "ICV", "NAA"]),
    ("Synth-Tasman", -33.8, 151.0, ["NWC", "NPM", "JJI", "NLK"]),
    ("Synth-Andes", -33.4, -70.6, ["NAA", "NPM", "NML", "NLK", "HWU"]),
]

ACTIVITY = [(0.2, 0.5), (0.3, 3.0), (0.3, 8.0), (0.2, 15.0)]  # (share of days, flares/day)
PATH_STEP_KM = 100.0


def path_sun(tx, rx, date):
    """Per minute of the UT day: share of the path in daylight, and the mean
    of sqrt(cos zenith) over its sunlit points."""
    score_finder.PATH_STEP_KM = PATH_STEP_KM
    points = score_finder.great_circle_points(tx, rx)
    lit, depth = [], []
    for m in range(1441):
        n_lit, q = 0, 0.0
        for lat, lon in points:
            c = math.cos(math.radians(score_finder.solar_zenith_deg(*date, m / 60.0, lat, lon)))
            if c >= 0.0:
                n_lit += 1
                q += math.sqrt(c)
        lit.append(n_lit / len(points))
        depth.append(q / len(points))
    return lit, depth


def class_of(peak):
    for letter, scale in (("X", 1e-4), ("M", 1e-5), ("C", 1e-6), ("B", 1e-7)):
        if peak >= scale:
            return f"{letter}{math.floor(peak / scale * 10) / 10:.1f}"
    return "A0.0"


def draw_flares(rng):
    share, rate = 0.0, 0.0
    u = rng.random()
    for s, r in ACTIVITY:
        share += s
        if u <= share:
            rate = r
            break
    count = sum(1 for _ in range(200) if rng.random() < rate / 200.0)
    flares = []
    for _ in range(count):
        peak = min(1e-3, 1e-6 / max(1e-9, rng.random()))  # dN/dF ~ F^-2 from C1
        rise = min(40.0, max(3.0, rng.lognormvariate(math.log(6 + 4 * math.log10(peak / 1e-6)), 0.5)))
        decay = rise * rng.uniform(1.0, 3.0)
        start = rng.uniform(0.0, 1440.0 - rise - 60.0)
        parts = [(start, rise, decay, peak)]
        if peak >= 1e-5 and rng.random() < 0.2:  # a precursor, then the main part
            lead = rng.uniform(15.0, 40.0)
            pre = peak * rng.uniform(0.1, 0.3)
            parts = [(start, rng.uniform(4.0, 8.0), rng.uniform(8.0, 15.0), pre),
                     (start + lead, rise, decay, peak)]
        flares.append(parts)
    return flares


def background_of(rng):
    background = []
    b = math.log10(rng.uniform(2e-7, 3e-6))
    for _ in range(1441):
        b += rng.gauss(0.0, 0.003)
        background.append(10 ** b)
    return background


def excess_of(parts, background):
    """One flare's flux over the background, minute by minute."""
    excess = [0.0] * 1441
    for start, rise, decay, peak in parts:
        top = max(0.0, peak - background[min(1440, int(start + rise))])
        for m in range(max(0, int(start)), 1441):
            t = m - start
            if t < 0:
                continue
            if t <= rise:
                f = 0.5 * (1.0 - math.cos(math.pi * t / rise))
            else:
                f = math.exp(-(t - rise) / decay)
                if f < 1e-3:
                    break
            excess[m] += top * f
    return excess


def listed_flares(flares, background, flux):
    """The list's view of each flare: begin where its first part starts, max
    at the flux's peak, end where it has fallen back half way."""
    rows = []
    for parts in flares:
        begin = parts[0][0]
        last = parts[-1]
        peak_m = min(1440, int(round(last[0] + last[1])))
        peak = flux[peak_m]
        half = background[peak_m] + 0.5 * (peak - background[peak_m])
        end = peak_m
        while end < 1440 and flux[end] > half:
            end += 1
        rows.append({"begin": round(begin, 2), "max": peak_m, "end": end, "class": class_of(peak),
                     "peak": peak})
    return rows


def ionosphere(flux, background, lag_up, lag_down):
    """Decades of flux over the background, followed with the lower
    ionosphere's lag (faster up than down), minute by minute."""
    x, state = [], 0.0
    for f, b in zip(flux, background):
        target = math.log10(max(f, b) / b)
        tau = lag_up if target > state else lag_down
        state += (target - state) * (1.0 - math.exp(-1.0 / tau))
        x.append(state)
    return x


def write_flux(path, date, flux, step_min, rng):
    y, mo, d = date
    mjd = score_finder.days_from_civil(y, mo, d) + 40587
    with open(path, "w") as out:
        name = os.path.basename(path)
        out.write(f":Data_list: {name}\n:Created: synthetic\n# Source: synthetic\n"
                  "# Units: Long  = Watts per meter squared\n#    Synthetic Solar X-ray Flux\n"
                  "# Missing data: -1.00e+05\n# YR MO DA  HHMM    Day     Day       Short       Long        Ratio\n"
                  "#-------------------------------------------------------------------\n")
        for m in range(0, 1440, step_min):
            value = flux[m] * (1.0 + rng.gauss(0.0, 0.02))
            if rng.random() < 0.003:
                value = -1.0e5
            out.write(f"{y:04d} {mo:02d} {d:02d}  {m // 60:02d}{m % 60:02d}   {mjd:5d} {m * 60:6d}     "
                      f"{value * 0.05:.2e}    {value:.2e}    5.00e-02\n")


def smooth_noise(rng, sigma, corr_min, n):
    a = math.exp(-1.0 / corr_min)
    s, out = 0.0, []
    for _ in range(n):
        s = a * s + math.sqrt(1 - a * a) * rng.gauss(0.0, sigma)
        out.append(s)
    return out


def interp(series, t_min):
    i = int(t_min)
    if i < 0:
        return series[0]
    if i >= len(series) - 1:
        return series[-1]
    f = t_min - i
    return series[i] * (1 - f) + series[i + 1] * f


def make_path(rng, station, tx, rx, date, x_by_flare, n_flares):
    lit, depth = path_sun(tx, rx, date)
    kind = rng.choice(["rising", "falling", "rising_dips", "falling_dips", "interference"])
    night = rng.uniform(25.0, 45.0)
    swing = rng.uniform(3.0, 12.0) * (-1 if kind.startswith("falling") else 1)
    dip = rng.uniform(4.0, 15.0) if kind.endswith("dips") else 0.0
    r = rng.uniform(0.4, 0.95)
    phase0, phase_day = rng.uniform(0, 2 * math.pi), rng.uniform(-3.0, 3.0)
    gain = rng.uniform(1.5, 6.0) * rng.choice([-1, 1])
    phase_gain = rng.uniform(0.4, 1.5) * rng.choice([-1, 1])
    responses, scales = [], []
    for f in range(n_flares):
        u = rng.random()
        scale = 0.0 if u < 0.06 else (1 / 3 if u < 0.21 else 1.0)
        scale *= rng.lognormvariate(0.0, 0.35) if scale else 1.0
        scales.append(scale)
        responses.append({"flare": f, "scale": round(scale, 3)})
    disturbance = [0.0] * 1441
    for f, x in enumerate(x_by_flare):
        if scales[f]:
            for m in range(1441):
                disturbance[m] += scales[f] * x[m]
    wander = smooth_noise(rng, rng.uniform(0.05, 0.5), rng.uniform(20.0, 60.0), 1441)
    level = []
    for m in range(1441):
        w, q = lit[m], depth[m]
        d = disturbance[m] * q / 0.8
        if kind == "interference":
            phase = phase0 + phase_day * w + phase_gain * d
            db = night + swing * w + 20.0 * math.log10(abs(complex(1, 0) + r * complex(math.cos(phase), math.sin(phase))) + 1e-3)
            db += 0.3 * gain * d
        else:
            db = night + swing * w - dip * math.exp(-((w - 0.5) / 0.18) ** 2) * (0 < w < 1) + gain * d
        level.append(db + wander[m])
    off, steps = [], []
    if rng.random() < 0.25:
        start = rng.uniform(0, 1380)
        off.append([round(start, 1), round(min(1440, start + rng.uniform(10, 360)), 1)])
    if rng.random() < 0.1:
        start = rng.uniform(0, 1430)
        off.append([round(start, 1), round(start + rng.uniform(1, 5), 1)])
    if rng.random() < 0.16:
        steps.append([round(rng.uniform(0, 1440), 1), round(rng.uniform(2, 8) * rng.choice([-1, 1]), 2)])
    return {"station": station, "kind": kind, "gain_db_per_decade": round(gain, 2),
            "responses": responses, "off": off, "steps": steps,
            "white_db": rng.lognormvariate(math.log(0.08), 0.7), "spikes_per_h": rng.uniform(0, 6),
            "bursts": rng.randint(0, 4)}, level, lit


def write_path(path_info, level, lit, file_name, date, site, monitor, rx, step_s, offset_min, floor_db,
               signed, rng):
    y, mo, d = date
    white = min(0.4, max(0.02, path_info.pop("white_db")))
    spikes = path_info.pop("spikes_per_h") / 3600.0 * step_s
    bursts = [(rng.uniform(0, 1440), rng.uniform(5, 30)) for _ in range(path_info.pop("bursts"))]
    volts_per_db, ref = rng.uniform(0.3, 0.8), max(level) - rng.uniform(2.0, 6.0)
    with open(file_name, "w") as out:
        out.write(f"# Site = {site}\n# Longitude = {rx[1]}\n# Latitude = {rx[0]}\n#\n"
                  f"# UTC_StartTime = {y:04d}-{mo:02d}-{d:02d} 00:00:00\n# LogInterval = {step_s}\n"
                  f"# LogType = filtered\n# MonitorID = {monitor}\n# StationID = {path_info['station']}\n"
                  f"# Frequency = 20000\n")
        for k in range(86400 // step_s):
            t_rec = k * step_s / 60.0
            t = t_rec - offset_min  # UT minutes
            if t < 0 or t > 1440:
                t = min(1440.0, max(0.0, t))
            db = interp(level, t)
            for at, size in path_info["steps"]:
                if t >= at:
                    db += size
            night = 1.0 + (1.0 - interp(lit, t))
            db += rng.gauss(0.0, white * night)
            if rng.random() < spikes:
                db += rng.uniform(2, 10) * rng.choice([-1, 1])
            for at, length in bursts:
                if at <= t < at + length and rng.random() < 0.3:
                    db += rng.expovariate(1 / 3.0)
            if any(a <= t < b for a, b in path_info["off"]):
                db = -100.0
            # The receiver hears its own noise beside the carrier.
            db = 10.0 * math.log10(10 ** (db / 10.0) + 10 ** ((floor_db + rng.gauss(0.0, 0.5)) / 10.0))
            if signed:
                value = max(-5.0, min(5.0, volts_per_db * (db - ref) + rng.gauss(0.0, 0.01)))
                text = f"{value:.4f}"
            else:
                text = f"{10 ** (db / 10.0):.4f}"
            hh, rest = divmod(k * step_s, 3600)
            mm, ss = divmod(rest, 60)
            out.write(f"{y:04d}-{mo:02d}-{d:02d} {hh:02d}:{mm:02d}:{ss:02d}, {text}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--days", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    transmitters = score_finder.read_transmitters(None)
    rng = random.Random(args.seed)
    first = datetime.date(2016, 1, 1)
    truth = []
    for k in range(args.days):
        date_obj = first + datetime.timedelta(days=k * 7 + rng.randint(0, 6))
        date = (date_obj.year, date_obj.month, date_obj.day)
        site, lat, lon, stations = RECEIVERS[k % len(RECEIVERS)]
        monitor = 500 + k
        rx = (lat, lon)
        offset = 0.0 if rng.random() < 0.2 else round(rng.uniform(-25.0, 25.0), 1)
        step_s = rng.choices([1, 5, 20], weights=[0.15, 0.55, 0.30])[0]
        signed = rng.random() < 0.2
        flares = draw_flares(rng)
        background = background_of(rng)
        excesses = [excess_of(parts, background) for parts in flares]
        flux = [background[m] + sum(e[m] for e in excesses) for m in range(1441)]
        listed = listed_flares(flares, background, flux)
        lag_up, lag_down = rng.uniform(1.0, 2.5), rng.uniform(3.0, 10.0)
        x_by_flare = [ionosphere([b + e for b, e in zip(background, excess)], background, lag_up,
                                 lag_down) for excess in excesses]
        flux_step = rng.choice([1, 5, 5])
        compact = f"{date[0]:04d}{date[1]:02d}{date[2]:02d}"
        write_flux(os.path.join(args.out, f"{compact}_Gp_xr_{flux_step}m.txt"), date, flux, flux_step, rng)
        floor_db = rng.uniform(10.0, 20.0)  # the receiver's own noise, shared by its paths
        day = {"date": date_obj.isoformat(), "site": site, "monitor": monitor, "receiver": [lat, lon],
               "offset_min": offset, "sampling_s": step_s, "signed": signed, "flux_step_min": flux_step,
               "flares": listed, "paths": []}
        for station in rng.sample(stations, 4):
            info, level, lit = make_path(rng, station, transmitters[station], rx, date, x_by_flare, len(flares))
            name = os.path.join(args.out, f"{site}_{monitor}_{station}_{date_obj.isoformat()}T00.00.00.txt")
            write_path(info, level, lit, name, date, site, monitor, rx, step_s, offset, floor_db, signed, rng)
            info["file"] = name
            day["paths"].append(info)
        truth.append(day)
        print(f"{date_obj} {site}: {len(listed)} flares, clock {offset:+.1f} min, {step_s} s", file=sys.stderr)
    with open(os.path.join(args.out, "truth.json"), "w") as out:
        json.dump(truth, out, indent=1)


if __name__ == "__main__":
    main()
