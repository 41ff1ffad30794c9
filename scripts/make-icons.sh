#!/usr/bin/env bash
# Renders the program's icon, desktop/sid-analysis.svg, into the 48 and 256
# pixel PNGs that are installed beside it. Run it after changing the SVG;
# scripts/check-package.sh fails while the committed PNGs differ from it.
# Usage: scripts/make-icons.sh [OUTPUT_FOLDER]   (default desktop/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-desktop}
for size_px in 48 256; do
  rsvg-convert --width "$size_px" --height "$size_px" desktop/sid-analysis.svg \
    --output "$out/sid-analysis-$size_px.png"
done
