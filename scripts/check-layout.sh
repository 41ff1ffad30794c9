#!/usr/bin/env bash
# Checks the include rules of the source folders, that SDL and X11 stay in
# the window module and libnetcdf in the netCDF module, and that the
# program, the headless tool and the core's tests link the core alone.
# Usage: scripts/check-layout.sh [BUILD_DIR]   (default build/release; the
# link checks are skipped for what the build folder does not hold yet)
#
# Each folder may include from the folders listed for it (and from itself);
# a folder that another dispatches to never includes from that one. The build
# checks this too, folder by folder (each folder's library sees only the
# folders it declares, cmake/folder_library.cmake); what it cannot see is a
# single header allowed of a folder: the operations in session/ see the
# screen's message row and nothing else of the screen, and of the plot only
# the view's settings and its span geometry, never its drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}

declare -A allowed=(
  [common]="common"
  [screen]="common screen"
  [picture]="common screen picture"
  [recording]="common recording"
  [flares]="common flares"
  [plot]="common screen plot recording flares sun xray"
  [report]="common report"
  [headless]="common screen headless"
  [session]="common recording plot/plot_span.h plot/view_settings.h plot/overlay_curve.h plot/level_scale.h report flares session screen/message_row.h sun xray analysis"
  [control]="common screen plot recording report picture flares session control sun xray analysis"
  [window]="common screen window"
  [sun]="common sun"
  [xray]="common xray"
  [netcdf]="common xray netcdf"
  [netcdf_reader]="common xray netcdf_reader"
  [analysis]="common analysis"
  [app]="common screen plot recording report picture flares session control headless window app sun xray analysis"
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

# SDL and X11 are seen by the window back end alone.
if grep -rlnE '#include <(SDL|X11/)' src --include='*.h' --include='*.cpp' | grep -v '^src/window/'; then
  echo "layout: the files above include SDL or X11 outside src/window/"
  failures=$((failures + 1))
fi

# libnetcdf is seen by the netCDF module alone.
if grep -rlnE '#include <netcdf' src --include='*.h' --include='*.cpp' | grep -v '^src/netcdf/'; then
  echo "layout: the files above include libnetcdf outside src/netcdf/"
  failures=$((failures + 1))
fi

# The program, the headless tool and the core's tests link no SDL: their
# whole dependency tree is free of it, so only the window module's dlopen can
# bring it in. The program and the headless tool link no libnetcdf either
# (the tests do, to write their netCDF fixtures).
for binary in "$build/sid-analysis" "$build/sid-screenshot" "$build/tests/sid_tests"; do
  [ -x "$binary" ] || continue
  # (grep -q on a pipe would stop ldd early, failing the pipe under pipefail)
  libraries=$(ldd "$binary")
  if grep -qiE 'libSDL|libX11' <<<"$libraries"; then
    echo "layout: $binary links SDL or X11, but only the window module may"
    failures=$((failures + 1))
  fi
  if [ "$binary" != "$build/tests/sid_tests" ] && grep -qiE 'libnetcdf|libhdf5' <<<"$libraries"; then
    echo "layout: $binary links libnetcdf or HDF5, but only the netCDF module may"
    failures=$((failures + 1))
  fi
done

# The paths without a window run without loading it, and those without a
# netCDF file without the netCDF module: the dynamic loader's own record of
# what it loads names no SDL, no window module, no libnetcdf and no netCDF
# module (the netCDF reader process, which would load them, inherits the
# record's settings, so none is started either).
program="$build/sid-analysis"
if [ -x "$program" ] && [ -f examples/day-clock.txt ]; then
  scratch=$(mktemp -d)
  for arguments in "--help" "--version" "--png $scratch/day.png examples/day-clock.txt"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    if ! LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/loads" "$program" $arguments >/dev/null; then
      echo "layout: sid-analysis $arguments failed"
      failures=$((failures + 1))
    elif grep -qE 'file=[^ ]*(libSDL|sid-analysis-window)' "$scratch"/loads.*; then
      echo "layout: sid-analysis $arguments loads SDL or the window module"
      failures=$((failures + 1))
    elif grep -qE 'file=[^ ]*(libnetcdf|libhdf5|sid-analysis-netcdf)' "$scratch"/loads.*; then
      echo "layout: sid-analysis $arguments loads libnetcdf or the netCDF module"
      failures=$((failures + 1))
    fi
    rm -f "$scratch"/loads.*
  done
  rm -rf "$scratch"
fi

# The window module links SDL and exports its entry point alone.
module="$build/sid-analysis-window.so"
if [ -f "$module" ]; then
  if ! grep -qi 'libSDL2' <<<"$(ldd "$module")"; then
    echo "layout: $module does not link SDL"
    failures=$((failures + 1))
  fi
  exported=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBVW]$/ {print $3}' | tr '\n' ' ')
  if [ "$exported" != "sid_open_window " ]; then
    echo "layout: $module exports \"${exported:0:200}\"; it should export sid_open_window alone"
    failures=$((failures + 1))
  fi
fi

# The netCDF reader process loads libnetcdf only through the module, once
# it runs: it links none of it.
reader="$build/sid-analysis-netcdf-reader"
if [ -x "$reader" ] && grep -qiE 'libnetcdf|libhdf5' <<<"$(ldd "$reader")"; then
  echo "layout: $reader links libnetcdf or HDF5, but only the netCDF module may"
  failures=$((failures + 1))
fi

# The netCDF module links libnetcdf and exports its entry point alone.
module="$build/sid-analysis-netcdf.so"
if [ -f "$module" ]; then
  if ! grep -qi 'libnetcdf' <<<"$(ldd "$module")"; then
    echo "layout: $module does not link libnetcdf"
    failures=$((failures + 1))
  fi
  exported=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBVW]$/ {print $3}' | tr '\n' ' ')
  if [ "$exported" != "sid_read_netcdf " ]; then
    echo "layout: $module exports \"${exported:0:200}\"; it should export sid_read_netcdf alone"
    failures=$((failures + 1))
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "layout: $failures problem(s)"
  exit 1
fi
echo "layout: include rules hold; only the window module links SDL, only the netCDF module libnetcdf"
