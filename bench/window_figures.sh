#!/usr/bin/env bash
# Measures the real program in a real X window (Xvfb): time from start to the
# first presented frame, CPU use while it waits for a key, key-press to
# presented-frame latency of cursor moves on the 8001-sample example, and
# peak memory. Frame times come from a preloaded probe around
# SDL_RenderPresent; the program is not changed for it.
# Usage: bench/window_figures.sh [path/to/sid-analysis]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/sid-analysis}")
work=$(mktemp -d)
trap 'kill "$program_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/frame_probe.so" bench/frame_probe.c -ldl
cp examples/*.txt "$work/" 2>/dev/null || true

display_number=$((90 + RANDOM % 100))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

now_ns() { date +%s%N; }
log="$work/frames.log"
start_ns=$(now_ns)
(cd "$work" && SID_FRAME_LOG="$log" LD_PRELOAD="$work/frame_probe.so" exec "$program") &
program_pid=$!
for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.01; done
first_ns=$(head -1 "$log")
echo "start to first frame: $(( (first_ns - start_ns) / 1000000 )) ms"

window=$(xdotool search --sync --name "KESTA" | head -1)
xdotool windowfocus --sync "$window"
# Answer the start-up questions with their defaults, then wait idle.
for _ in 1 2 3 4 5 6; do xdotool key Return; done
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$program_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks); sleep 5; after=$(ticks)
echo "CPU while waiting 5 s: $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN{printf "%.2f%% of one core", 100*t/hz/5}')"

if [ -f "$work/day-clock.txt" ]; then
  xdotool key n; xdotool type "day-clock.txt"
  xdotool key Return; sleep 1
  xdotool key Down; sleep 0.3
  total=0; count=20
  for _ in $(seq $count); do
    lines=$(wc -l < "$log")
    sent=$(now_ns)
    xdotool key Right
    for _ in $(seq 200); do [ "$(wc -l < "$log")" -gt "$lines" ] && break; sleep 0.002; done
    shown=$(tail -1 "$log")
    total=$((total + shown - sent))
    sleep 0.05
  done
  echo "key press to presented frame (cursor move, 8001 samples, mean of $count): $(awk -v t=$total -v n=$count 'BEGIN{printf "%.2f ms", t/n/1e6}')"
fi
echo "peak memory: $(awk '/VmHWM/{printf "%.1f MB", $2/1024}' "/proc/$program_pid/status")"
xdotool key q
wait "$program_pid" || true
