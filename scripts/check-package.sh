#!/usr/bin/env bash
# Builds the Debian package with Debian's hardening flags (cpack -G DEB in
# build/package) and checks it: lintian, the desktop entry and the icons, an
# install into a scratch root with dpkg --root, the installed files, the
# installed program run without a display (--version, --help, a batch
# picture of an installed example), and a clean removal. The package has no maintainer scripts, so dpkg --root
# installs it the way dpkg installs it on a real system; without root, dpkg
# runs under fakeroot.
# Usage: scripts/check-package.sh   (prints the package's path and size last)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "-- building the package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset package \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build --preset package -j "$jobs"
rm -f build/package/sid-analysis_*.deb
packed=$(cd build/package && cpack -G DEB 2>&1) || fail "cpack failed: $packed"
debs=(build/package/sid-analysis_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single sid-analysis_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
grep -q 'libsdl2-2.0-0' <<<"$depends" || fail "the run-time libraries are missing from Depends"
grep -q 'libnetcdf' <<<"$depends" || fail "the netCDF module's library is missing from Depends"

echo "-- lintian"
status=0
tags=$(lintian --display-info --pedantic --display-experimental --info \
  --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$tags" || true
[ "$status" -eq 0 ] || fail "lintian reports tags"

echo "-- icons are the rendered SVG"
rendered=$(mktemp -d)
root=$(mktemp -d)
trap 'rm -rf "$rendered" "$root"' EXIT
scripts/make-icons.sh "$rendered"
for size_px in 48 256; do
  differing=$(compare -metric AE "$rendered/sid-analysis-$size_px.png" \
    "desktop/sid-analysis-$size_px.png" null: 2>&1) || true
  [ "$differing" = "0" ] ||
    fail "desktop/sid-analysis-$size_px.png differs from the SVG ($differing pixels): run scripts/make-icons.sh"
done

echo "-- installing into a scratch root"
dpkg_in_root=(dpkg "--root=$root" --force-depends)
[ "$(id -u)" -ne 0 ] && dpkg_in_root=(fakeroot dpkg --force-not-root "--root=$root" --force-depends)
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The scratch root holds no other package, so its dependencies are forced;
# the program runs on this system's libraries.
"${dpkg_in_root[@]}" --install "$deb" >/dev/null 2>&1 || "${dpkg_in_root[@]}" --install "$deb"
for file in usr/bin/sid-analysis usr/share/man/man1/sid-analysis.1.gz \
  usr/share/applications/sid-analysis.desktop \
  usr/share/icons/hicolor/scalable/apps/sid-analysis.svg \
  usr/share/icons/hicolor/48x48/apps/sid-analysis.png \
  usr/share/icons/hicolor/256x256/apps/sid-analysis.png \
  usr/share/doc/sid-analysis/copyright usr/share/doc/sid-analysis/changelog.gz; do
  [ -f "$root/$file" ] || fail "/$file is not installed"
done
[ -x "$root/usr/bin/sid-analysis" ] || fail "/usr/bin/sid-analysis is not executable"
# The window and netCDF modules lie where the installed program looks for them.
for module_file in sid-analysis-window.so sid-analysis-netcdf.so; do
  module=$(cd "$root" && find usr/lib -name "$module_file")
  [ "$module" = "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/sid-analysis/$module_file" ] ||
    fail "$module_file is installed at \"$module\""
done
# The netCDF reader process lies beside the modules, and runs.
reader="usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/sid-analysis/sid-analysis-netcdf-reader"
[ -x "$root/$reader" ] || fail "/$reader is not installed"
diff -r examples "$root/usr/share/sid-analysis/examples" >/dev/null ||
  fail "/usr/share/sid-analysis/examples does not hold the example recordings"
for size_px in 48 256; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size_px}x${size_px}/apps/sid-analysis.png")
  [ "$got" = "${size_px}x${size_px}" ] || fail "the ${size_px} px icon is $got"
done
validation=$(desktop-file-validate "$root/usr/share/applications/sid-analysis.desktop" 2>&1) ||
  fail "desktop entry: $validation"
[ -z "$validation" ] || fail "desktop entry: $validation"
grep -qx 'Exec=sid-analysis %f' "$root/usr/share/applications/sid-analysis.desktop" ||
  fail "the desktop entry does not pass a file"
grep -qx 'Icon=sid-analysis' "$root/usr/share/applications/sid-analysis.desktop" ||
  fail "the desktop entry names no icon"

echo "-- running the installed program (no display)"
installed=$root/usr/bin/sid-analysis
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --version) || fail "--version failed"
echo "$version"
[ "$version" = "sid-analysis $(dpkg-deb --field "$deb" Version)" ] ||
  fail "--version says '$version', the package is $(dpkg-deb --field "$deb" Version)"
env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --help | grep -q '^Usage: sid-analysis' ||
  fail "--help prints no usage"
(cd "$root/usr/share/sid-analysis/examples" &&
  env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --png "$rendered/day.png" day-clock.txt) ||
  fail "the installed program draws no picture of an installed example"
[ "$(identify -format '%wx%h' "$rendered/day.png")" = "640x480" ] || fail "the picture is not 640 x 480"
# A netCDF file (here a cut one) is read through the installed netCDF reader
# process and its module.
printf 'CDF\001cut' >"$rendered/cut.nc"
said=$(cd "$root/usr/share/sid-analysis/examples" &&
  env -u DISPLAY -u WAYLAND_DISPLAY "$installed" --png "$rendered/day.png" --xray \
    --xray-file "$rendered/cut.nc" day-clock.txt 2>&1) || fail "the picture with a netCDF file failed"
grep -q 'cut.nc ' <<<"$said" || fail "the netCDF file is not read: $said"
! grep -q 'netCDF support is not installed' <<<"$said" || fail "the netCDF module is not found: $said"

echo "-- removing it again"
"${dpkg_in_root[@]}" --purge sid-analysis >/dev/null
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' \
  -not -path './var/lib/dpkg' -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "files left after removal: $left"

# On a system that has Debian's package lists, apt resolves every run-time
# dependency starting from a system with nothing installed at all.
policy=$(apt-cache policy libsdl2-2.0-0 2>/dev/null) || true
if grep -q 'Candidate: [0-9]' <<<"$policy"; then
  echo "-- dependencies from an empty system (apt-get --simulate)"
  : >"$root/status"
  plan=$(apt-get --simulate -o Dir::State::status="$root/status" install "./$deb" 2>&1) ||
    fail "apt cannot install the package: $plan"
  grep -q '^Inst libsdl2-2.0-0 ' <<<"$plan" || fail "apt would not pull in SDL2"
  grep -q '^Inst sid-analysis ' <<<"$plan" || fail "apt would not install the package"
else
  echo "-- no Debian package lists here (apt-get update): dependency resolution not checked"
fi
echo "package ok: $deb, $(stat -c %s "$deb") bytes"
