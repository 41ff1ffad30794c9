#!/usr/bin/env bash
# Remakes docs/main-screen.png, the README's picture: the program drawn
# without a window (the same canvas the window shows) for a set of typed keys.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sid-screenshot
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp examples/*.txt "$folder/"
(cd "$folder" && "$OLDPWD/build/release/sid-screenshot" "$OLDPWD/docs/main-screen.png" \
  '12\nKBC\n24.0\n2026\n12\n21\nnday-clock.txt\n{left}{down}{left}{left}{left}b1148\ne1305\np1151\n')
echo "wrote docs/main-screen.png"
