#!/usr/bin/env bash
# Checks the include rules of the source folders and that the core has no SDL.
# Usage: scripts/check-layout.sh [BUILD_DIR]   (default build/release; the
# link check is skipped when the build folder holds no headless tool yet)
#
# Each folder may include from the folders listed for it (and from itself);
# a folder that another dispatches to never includes from that one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

declare -A allowed=(
  [common]="common"
  [screen]="common screen"
  [picture]="common screen picture"
  [plot/recording]="common plot/recording plot/sample_table.h"
  [plot]="common screen plot"
  [report]="common report"
  [headless]="common screen headless"
  [control]="common screen plot report picture control"
  [window]="common screen window"
  [app]="common screen plot report picture control headless window app"
)

failures=0
for folder in "${!allowed[@]}"; do
  [ -d "src/$folder" ] || continue
  for file in src/"$folder"/*.h src/"$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r included; do
      ok=0
      for prefix in ${allowed[$folder]}; do
        case "$included" in
          "$prefix"/* | "$prefix") ok=1 ;;
        esac
      done
      if [ "$ok" -eq 0 ]; then
        echo "layout: $file includes \"$included\", which $folder/ may not use"
        failures=$((failures + 1))
      fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done

# SDL is seen by the window back end alone.
if grep -rln '#include <SDL' src --include='*.h' --include='*.cpp' | grep -v '^src/window/'; then
  echo "layout: the files above include SDL outside src/window/"
  failures=$((failures + 1))
fi

# The headless tool and the core's tests link the core alone: no SDL library.
for binary in "$build/sid-screenshot" "$build/tests/sid_tests"; do
  [ -x "$binary" ] || continue
  if ldd "$binary" | grep -qi 'libSDL'; then
    echo "layout: $binary links SDL, but the core must not"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "layout: $failures problem(s)"
  exit 1
fi
echo "layout: include rules hold; the core links no SDL"
