#!/bin/sh
# Makes the README's pictures of several days and paths with the program's
# batch mode: the stacked paths of 2014-10-22 (docs/paths-2014-10-22.png)
# and the NAA day of 2014-10-22 over its quiet-day curve
# (docs/quiet-day-2014-10-22.png).
#
# Usage: scripts/make-readme-pictures.sh [SHARED_DAYS_DIR] [PROGRAM]
# (defaults ../shared/data/days and build/release/sid-analysis). The shared
# days are unpacked into a scratch folder, and the shared CSV flare list of
# their weeks put beside them, as it was downloaded.
set -eu
days=$(realpath "${1:-../shared/data/days}")
program=$(realpath "${2:-build/release/sid-analysis}")
docs=$(realpath "$(dirname "$0")/../docs")
flares="$days/../swpc_flarelist_2014-10-15_2014-11-05.csv"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$days"/LSAMA-Tunisia_271_*.txt.gz; do
    name=$(basename "$file" .gz)
    gzip -dc "$file" > "$work/$name"
done
cp "$flares" "$work/"
cd "$work"
"$program" --png "$docs/paths-2014-10-22.png" --paths \
    LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt
# The shared days of NAA lie two weeks apart: the span is widened to reach
# 10-19, 10-27 and 11-02.
"$program" --png "$docs/quiet-day-2014-10-22.png" --guides --quiet-span 14 \
    LSAMA-Tunisia_271_NAA_2014-10-22T00.00.00.txt
