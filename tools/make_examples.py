#!/usr/bin/env python3
"""Writes the example recordings in examples/: one synthetic day in each
recording format, a diurnal curve with mild noise and a few sudden
ionospheric disturbances (a sudden rise, then a slow decay).

The output is deterministic: the noise comes from a fixed-seed generator of
our own, so the files only change when this script does. Lines end with
CR LF, the native line end of recordings. Run from anywhere:

    python3 tools/make_examples.py
"""

import math
import pathlib

SAMPLES = 8001  # the most the program loads
DAY_SECONDS = 86399  # 00:00:00 to 23:59:59

# (start hour, rise minutes, peak height, decay time constant in minutes)
CLOCK_EVENTS = [(8.20, 4.0, 1.10, 25.0), (11.75, 6.0, 1.60, 45.0), (15.40, 3.0, 0.70, 18.0)]
PAIR_EVENTS = [(9.05, 5.0, 0.90, 30.0), (13.30, 8.0, 1.90, 60.0)]


class Noise:
    """A 64-bit linear congruential generator: same numbers on every Python."""

    def __init__(self, seed):
        self.state = seed

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return (self.state >> 11) / 2**53

    def gaussian(self):
        # Sum of twelve uniforms: mean 6, variance 1; plenty for mild noise.
        return sum(self.uniform() for _ in range(12)) - 6.0


def diurnal(hour):
    """Night level 1.2, rising after sunrise (06:00) to about 3.0 at noon."""
    daylight = 0.5 * (1.0 + math.tanh((hour - 6.3) / 0.6)) * 0.5 * (1.0 - math.tanh((hour - 18.2) / 0.7))
    midday = math.cos((hour - 12.3) / 12.0 * math.pi) ** 2
    return 1.2 + 1.8 * daylight * (0.6 + 0.4 * midday)


def disturbance(hour, events):
    total = 0.0
    for start, rise_min, height, decay_min in events:
        minutes = (hour - start) * 60.0
        if minutes < 0.0:
            continue
        if minutes < rise_min:
            total += height * minutes / rise_min
        else:
            total += height * math.exp(-(minutes - rise_min) / decay_min)
    return total


def level_at(hour, events, noise):
    return diurnal(hour) + disturbance(hour, events) + 0.025 * noise.gaussian()


def clock_lines():
    noise = Noise(20240501)
    for i in range(SAMPLES):
        seconds = i * DAY_SECONDS // (SAMPLES - 1)
        h, m, s = seconds // 3600, seconds // 60 % 60, seconds % 60
        level = level_at(seconds / 3600.0, CLOCK_EVENTS, noise)
        yield f"{h:02d}:{m:02d}:{s:02d}   {level:.3f}"


def pair_lines():
    noise = Noise(19980101)
    for i in range(SAMPLES):
        hour = i * 24.0 / (SAMPLES - 1) if i < SAMPLES - 1 else 23.99972
        level = level_at(hour, PAIR_EVENTS, noise)
        yield f"{hour:.5f} {level:.3f}"


def write(path, lines):
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"wrote {path}")


def main():
    examples = pathlib.Path(__file__).resolve().parent.parent / "examples"
    examples.mkdir(exist_ok=True)
    write(examples / "day-clock.txt", clock_lines())
    write(examples / "day-pairs.txt", pair_lines())


if __name__ == "__main__":
    main()
