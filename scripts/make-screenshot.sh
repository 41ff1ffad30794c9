#!/usr/bin/env bash
# Remakes the README's pictures: docs/main-screen.png, which the batch
# picture mode of the program draws with an example day plotted, and
# docs/zoomed-day.png, the real day of tests/data, read as its logger wrote
# it, zoomed with the guides, an event and the day's flares on, saved by the
# program's own picture key. Both are at
# the 4:3 proportions the window shows, made without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sid-analysis
(cd examples && ../build/release/sid-analysis --png ../docs/main-screen.png \
  --date 2026-12-21 --station KBC day-clock.txt)
echo "wrote docs/main-screen.png"

cmake --build --preset release -j "$(nproc)" --target sid-screenshot
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# The real day as its logger wrote it, unpacked under a shorter name so that
# the file-name field keeps its row to itself.
gzip -dc tests/data/LSAMA-Tunisia_271_NAA_2014-10-27T00.00.00.txt.gz >"$folder/naa-2014-10-27.txt"
cp tests/data/flares/20141027events.txt "$folder/"
# Start-up, the day loaded, an event's times, a click at 10:09 (the M6.7
# flare's max), two halvings to six hours, the guides on, a click, the
# picture key. (The batch picture sets no event, so the keys are typed here.)
(cd "$folder" && "$OLDPWD/build/release/sid-screenshot" "$folder/page.png" \
  '12\nNAA\n24.0\n2014\n10\n27\nnnaa-2014-10-27.txt\nb1000\ne1105\np1012\n{click:284,230}++g{click:330,230}i')
cp "$folder/naa-2014-10-27_20141027.png" docs/zoomed-day.png
echo "wrote docs/zoomed-day.png"
