#!/usr/bin/env bash
# Measures the real program in a real X window (Xvfb) and prints each figure
# next to its goal:
#   start      start of the process to the first presented frame (median of
#              20 starts)
#   idle       wake-ups (voluntary context switches) of the main thread and
#              CPU time while the program waits 30 s for a key
#   keys       key event to presented frame for a cursor move on the
#              8001-sample example (median of 40 moves), and peak memory
#   close      SIGTERM, SIGINT, SIGHUP and closing the window in the middle of
#              the load of a 64 GiB sparse file, to the end of the process
#              (median of 7 each)
#   batch      libraries loaded and wall time of a run without a window
#              (--png) and of a start in the window (medians of 20 pairs)
# Frame and key times come from a preloaded probe around SDL's event calls
# and SDL_RenderPresent (bench/frame_probe.c); the program is not changed
# for it.
# Usage: bench/window_figures.sh [BUILD_DIR [FIGURE...]]   (default
# build/release and every figure)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
shift || true
figures=("$@")
[ ${#figures[@]} -eq 0 ] && figures=(start idle keys close batch)
program="$build/sid-analysis"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
read -r -a sdl_flags <<<"$(sdl2-config --cflags)"
cc -O2 -shared -fPIC -o "$work/frame_probe.so" bench/frame_probe.c "${sdl_flags[@]}" -ldl
cc -O2 -o "$work/close_window" tests/e2e/close_window.c -lX11
cp examples/day-clock.txt "$work/"
mkdir -p "$work/logs" "$work/home"
chmod 755 "$work"
chmod 777 "$work/logs"

display_number=$((90 + RANDOM % 100))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.05; done

rows=()
row() { rows+=("$(printf '| %s | %s | %s |' "$1" "$2" "$3")"); }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
range() { sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s-%s", lo, hi}'; }
now_us() { echo "${EPOCHREALTIME/./}"; }

# Starts the program with the probe; its pid is in $started, its log in $log.
# With run_as set (setpriv, to another user), it runs under that, with a home
# folder of its own.
run_as=()
start_program() {
  log="$work/logs/frames.$RANDOM.log"
  : >"$log"
  chmod 666 "$log"
  (
    cd "$work"
    now_us >"$log.start"
    [ ${#run_as[@]} -eq 0 ] || export HOME="$work/home"
    SID_FRAME_LOG="$log" LD_PRELOAD="$work/frame_probe.so" exec "${run_as[@]}" "$program"
  ) &
  started=$!
  pids+=("$started")
}
# Waiting polls with shell builtins only, so that it starts no process
# beside the one measured.
mkfifo "$work/nap"
exec {nap_fd}<>"$work/nap" # never written: a read on it just times out
nap() { read -r -t "$1" -u "$nap_fd" || true; }
lines_of() { # PATTERN: how many lines of the probe's log start with it
  local line count=0
  while IFS= read -r line; do [[ $line == "$1"* ]] && count=$((count + 1)); done <"$log"
  echo "$count"
}
wait_for_line() { # PREFIX COUNT
  local count
  for _ in $(seq 5000); do
    count=0
    while IFS= read -r line; do [[ $line == "$1"* ]] && count=$((count + 1)); done <"$log"
    [ "$count" -ge "$2" ] && return 0
    nap 0.001
  done
  echo "window_figures: no '$1' in the probe's log" >&2
  return 1
}
stop_program() {
  kill -TERM "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
}
focus() {
  xdotool windowfocus --sync "$(xdotool search --sync --pid "$started" --name KESTA | head -1)"
}
answer_start_up() { for _ in 1 2 3 4 5 6; do xdotool key Return; done; }

first_frame_ms() { # one start, to the first presented frame, where the probe ends it
  SID_PROBE_EXIT_AFTER_FIRST_FRAME=1 start_program
  wait "$started" || true
  awk -v s="$(cat "$log.start")" '/^first/ {printf "%.1f\n", ($2 / 1000 - s) / 1000}' "$log"
}
# Xlib caches the compose table for a user, never for root: when the script
# runs as root, each start as root is paired with one as an ordinary user
# (nobody, with a home of its own), whose second and later starts find the
# cache the first made.
figure_start() {
  local as_root=() as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$work/home"
    local user_run=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    run_as=("${user_run[@]}")
    first_frame_ms >/dev/null # makes the user's cache
    for _ in $(seq 20); do
      run_as=()
      as_root+=("$(first_frame_ms)")
      run_as=("${user_run[@]}")
      as_user+=("$(first_frame_ms)")
    done
    run_as=()
    row "start of the process to the first presented frame, as a user, median of 20 (range)" \
      "≤ 40 ms" "$(printf '%s\n' "${as_user[@]}" | median) ms ($(printf '%s\n' "${as_user[@]}" | range))"
    row "the same as root (Xlib caches no compose table for root), paired runs" "—" \
      "$(printf '%s\n' "${as_root[@]}" | median) ms ($(printf '%s\n' "${as_root[@]}" | range))"
    row "ratio user / root of the medians" "—" \
      "$(awk -v u="$(printf '%s\n' "${as_user[@]}" | median)" -v r="$(printf '%s\n' "${as_root[@]}" | median)" 'BEGIN {printf "%.2f", u / r}')"
  else
    first_frame_ms >/dev/null
    for _ in $(seq 20); do as_user+=("$(first_frame_ms)"); done
    row "start of the process to the first presented frame, median of 20 (range)" "≤ 40 ms" \
      "$(printf '%s\n' "${as_user[@]}" | median) ms ($(printf '%s\n' "${as_user[@]}" | range))"
  fi
}

thread_switches() { # PID TID
  awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$2/status"
}
figure_idle() {
  start_program
  wait_for_line first 1
  focus
  answer_start_up
  sleep 1
  local main_before other_before ticks_before
  main_before=$(thread_switches "$started" "$started")
  ticks_before=$(awk '{print $14 + $15}' "/proc/$started/stat")
  other_before=0
  for task in /proc/"$started"/task/*; do
    [ "${task##*/}" = "$started" ] || other_before=$((other_before + $(thread_switches "$started" "${task##*/}")))
  done
  sleep 30
  local main_after other_after=0 ticks_after
  main_after=$(thread_switches "$started" "$started")
  ticks_after=$(awk '{print $14 + $15}' "/proc/$started/stat")
  for task in /proc/"$started"/task/*; do
    [ "${task##*/}" = "$started" ] || other_after=$((other_after + $(thread_switches "$started" "${task##*/}")))
  done
  row "wake-ups of the main thread while waiting 30 s for a key" "0" "$((main_after - main_before))"
  row "wake-ups of the other threads (signal watcher) in those 30 s" "0" "$((other_after - other_before))"
  row "CPU time in those 30 s" "0" \
    "$(((ticks_after - ticks_before) * 1000 / $(getconf CLK_TCK))) ms"
  stop_program
}

figure_keys() {
  start_program
  wait_for_line first 1
  focus
  answer_start_up
  xdotool key n
  xdotool type day-clock.txt
  xdotool key Return
  sleep 0.5
  local before
  before=$(lines_of key)
  for key in $(printf 'Right %.0s' $(seq 20)) $(printf 'Left %.0s' $(seq 20)); do
    local count
    count=$(lines_of key)
    xdotool key "$key"
    wait_for_line key $((count + 1))
    sleep 0.02
  done
  local moves
  moves=$(grep '^key' "$log" | tail -n +$((before + 1)) | awk '{printf "%.3f\n", $2 / 1e6}')
  row "key event to presented frame, cursor move on the 8001-sample day, median of 40 (range)" \
    "≤ 1 ms" "$(median <<<"$moves") ms ($(range <<<"$moves"))"
  row "peak memory of that run (VmHWM)" "< 40 MB" \
    "$(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' "/proc/$started/status")"
  stop_program
}

file_is_open() { # PID PATH
  for fd in /proc/"$1"/fd/*; do [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0; done
  return 1
}
figure_close() {
  truncate -s 64G "$work/huge.dat"
  local how
  for how in SIGTERM SIGINT SIGHUP close; do
    local times=()
    for _ in $(seq 7); do
      start_program
      wait_for_line first 1
      local window
      window=$(xdotool search --sync --pid "$started" --name KESTA | head -1)
      xdotool windowfocus --sync "$window"
      answer_start_up
      xdotool key n
      xdotool type huge.dat
      xdotool key Return
      for _ in $(seq 5000); do file_is_open "$started" "$work/huge.dat" && break; nap 0.001; done
      nap 0.2 # well into the load
      local asked ended
      asked=$(now_us)
      if [ "$how" = close ]; then "$work/close_window" "$window"; else kill -"${how#SIG}" "$started"; fi
      wait "$started" || true
      ended=$(now_us)
      times+=("$(awk -v t=$((ended - asked)) 'BEGIN {printf "%.1f", t / 1000}')")
    done
    local what="$how"
    [ "$how" = close ] && what="closing the window"
    row "$what during the load of a 64 GiB file to the end of the run, median of 7 (range)" \
      "≤ 200 ms" "$(printf '%s\n' "${times[@]}" | median) ms ($(printf '%s\n' "${times[@]}" | range))"
  done
  rm -f "$work/huge.dat"
}

loaded_objects() { # ARGS...: objects the dynamic loader maps for one run
  local out="$work/ld.$RANDOM"
  (cd "$work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$out" timeout -s TERM 2 "$program" "$@" >/dev/null 2>&1) || true
  cat "$out".* | grep -c 'generating link map'
  rm -f "$out".*
}
figure_batch() {
  local batch=() window=()
  for _ in $(seq 20); do
    local t0 t1
    t0=$(now_us)
    (cd "$work" && env -u DISPLAY "$program" --png "$work/day.png" day-clock.txt)
    t1=$(now_us)
    batch+=("$(awk -v t=$((t1 - t0)) 'BEGIN {printf "%.1f", t / 1000}')")
    window+=("$(first_frame_ms)")
  done
  local batch_ms window_ms
  batch_ms=$(printf '%s\n' "${batch[@]}" | median)
  window_ms=$(printf '%s\n' "${window[@]}" | median)
  row "objects mapped by the loader: --png run / window run" "no SDL in the first" \
    "$(loaded_objects --png "$work/day.png" day-clock.txt) / $(loaded_objects)"
  row "--png of the example, whole process, median of 20" "—" "$batch_ms ms"
  row "ratio of the --png run to a window start (paired runs)" "—" \
    "$(awk -v b="$batch_ms" -v w="$window_ms" 'BEGIN {printf "%.2f", b / w}')"
}

for figure in "${figures[@]}"; do
  "figure_$figure"
done
echo "| Figure | Goal | Measured |"
echo "|---|---|---|"
printf '%s\n' "${rows[@]}"
