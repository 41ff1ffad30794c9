#!/usr/bin/env bash
# A day's picture, side by side with the plain C floor of the work
# (bench/plain_c_floor.c: fgets, sscanf and strtod, one dot per sample, an
# 8-bit palette PNG by zlib): `sid-analysis --png OUT.png --page DAY` and
# the floor run in turn (A B A B ...) and the ratio is taken pair by pair,
# so that a drift of the machine's speed touches both alike. With a second
# program in SID_ANALYSIS_BEFORE (another build), it runs in the same turns.
#
# Usage: bench/png_floor.sh DAY.txt [PAIRS]
# The program is build/release/sid-analysis unless SID_ANALYSIS names another.
# Prints each command's median wall milliseconds and the median ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
day=$(realpath "${1:?usage: bench/png_floor.sh DAY.txt [PAIRS]}")
pairs=${2:-41}
program=${SID_ANALYSIS:-build/release/sid-analysis}
before=${SID_ANALYSIS_BEFORE:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/plain_c_floor" bench/plain_c_floor.c -lz

now_ns() { date +%s%N; }
# Wall milliseconds of one run of the command, its output thrown away.
ms_of() {
    local start end
    start=$(now_ns)
    "$@" >/dev/null 2>&1
    end=$(now_ns)
    echo "$(((end - start) / 1000)) / 1000" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=("$program" --png "$work/ours.png" --page "$day")
floor=("$work/plain_c_floor" "$day" "$work/floor.png")
"${ours[@]}" >/dev/null 2>&1 && "${floor[@]}"  # warm-up: the file in the page cache
ours_ms=() floor_ms=() ratios=() before_ms=() before_ratios=()
for ((i = 0; i < pairs; i++)); do
    a=$(ms_of "${ours[@]}")
    b=$(ms_of "${floor[@]}")
    ours_ms+=("$a") floor_ms+=("$b") ratios+=("$(echo "$a / $b" | bc -l)")
    if [ -n "$before" ]; then
        c=$(ms_of "$before" --png "$work/before.png" --page "$day")
        before_ms+=("$c") before_ratios+=("$(echo "$c / $b" | bc -l)")
    fi
done
printf '%s, %d pairs\n' "$(basename "$day")" "$pairs"
printf 'sid-analysis --png --page:  median %.1f ms\n' "$(printf '%s\n' "${ours_ms[@]}" | median)"
printf 'plain C floor:              median %.1f ms\n' "$(printf '%s\n' "${floor_ms[@]}" | median)"
printf 'ratio to the floor:         median %.2f\n' "$(printf '%s\n' "${ratios[@]}" | median)"
if [ -n "$before" ]; then
    printf 'the build before:           median %.1f ms\n' "$(printf '%s\n' "${before_ms[@]}" | median)"
    printf 'its ratio to the floor:     median %.2f\n' "$(printf '%s\n' "${before_ratios[@]}" | median)"
fi
