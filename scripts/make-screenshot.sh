#!/usr/bin/env bash
# Remakes docs/main-screen.png, the README's picture: the batch picture mode
# of the program draws the main screen with an example day plotted, at the
# 4:3 proportions the window shows, without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sid-analysis
(cd examples && ../build/release/sid-analysis --png ../docs/main-screen.png \
  --date 2026-12-21 --station KBC day-clock.txt)
echo "wrote docs/main-screen.png"
