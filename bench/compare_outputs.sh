#!/usr/bin/env bash
# The program's outputs of one build against another's, byte for byte: the
# listing of events (CSV and report lines) and the pictures (the main
# screen, the guides with the X-ray strip and the log scale, each flare's
# and each event's zoomed picture, the page of the date's paths, a folder's
# pictures) with what each run says on stderr, over a folder of recordings.
#
# Usage: bench/compare_outputs.sh OLD_PROGRAM NEW_PROGRAM FOLDER [PICTURED]
#   FOLDER    recordings (*.txt), and the flux files and flare lists beside them
#   PICTURED  how many of the folder's recordings get pictures (default 24)
# Prints one line per output that differs and a count; exits 1 when any does.
set -euo pipefail
old=$(realpath "${1:?usage: compare_outputs.sh OLD NEW FOLDER [PICTURED]}")
new=$(realpath "${2:?}")
folder=$(realpath "${3:?}")
pictured=${4:-24}
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
echo "outputs in $work" >&2
mapfile -t files < <(find "$folder" -maxdepth 1 -type f -name '*.txt' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "no recordings (*.txt) in $folder" >&2; exit 2; }
differences=0 compared=0

# Runs the command with each program (in the folder, so that the current
# folder's flare lists and flux files are the recordings'), into OUT_old
# and OUT_new, and compares every file the two runs made and their stderr.
compare() {
    local name=$1
    shift
    # Both runs write into the same folder, moved aside after each, so that
    # the names they print are the same.
    for side in old new; do
        local program=$old
        [ "$side" = new ] && program=$new
        mkdir -p "$work/$name"
        (cd "$folder" && "$program" "${@//@OUT@/$work/$name}" \
            >"$work/$name/stdout" 2>"$work/$name/stderr") || true
        mv "$work/$name" "$work/$name.$side"
    done
    local file
    while IFS= read -r file; do
        compared=$((compared + 1))
        if ! cmp -s "$work/$name.old/$file" "$work/$name.new/$file"; then
            echo "differs: $name/$file"
            differences=$((differences + 1))
        fi
    done < <(cd "$work/$name.old" && find . -type f | sort)
    if [ "$(cd "$work/$name.old" && find . -type f | sort)" != \
        "$(cd "$work/$name.new" && find . -type f | sort)" ]; then
        echo "differs: $name (other files made)"
        differences=$((differences + 1))
    fi
}

compare events --events "${files[@]}"
compare events_one_thread --events --jobs 1 "${files[@]}"
compare report_lines --events --report "${files[@]}"
step=$(((${#files[@]} + pictured - 1) / pictured))
for ((i = 0; i < ${#files[@]}; i += step)); do
    f=${files[$i]}
    base=$(basename "$f" .txt)
    compare "png_$base" --png @OUT@/main.png "$f"
    compare "guides_$base" --png @OUT@/guides.png --guides --xray --log --each-flare --each-event "$f"
    compare "paths_$base" --png @OUT@/paths.png --paths "$f"
done
compare folder_pictures --png @OUT@/ --guides "${files[@]:0:$pictured}"
echo "$compared outputs compared, $differences differ"
[ "$differences" -eq 0 ]
