#!/usr/bin/env bash
# Starts the window under Xvfb on a small sample tree and saves a picture of it as a PNG
# (docs/window.png by default), then one of the print preview of that tree (docs/preview.png by
# default): the pictures the README shows.
# Usage: scripts/screenshot.sh [OUT.png [PREVIEW.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
out=$(realpath -m "${1:-docs/window.png}")
preview=$(realpath -m "${2:-docs/preview.png}")
mkdir -p "$(dirname "$out")"

scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target ostrivel-screenshot >/dev/null

# A small tree to browse, so that the lists have something to show.
# A fixed path, so that the picture only changes when the window does.
sample=${TMPDIR:-/tmp}/ostrivel-sample
rm -rf "$sample"
trap 'rm -rf "$sample"' EXIT
mkdir -p "$sample/Projects/reports/2026" "$sample/Projects/letters" "$sample/Projects/photos"
cd "$sample/Projects"
for f in budget.ods notes.txt "meeting minutes.txt" plan.pdf README todo.txt .profile; do
    head -c 1000 /dev/zero >"$f"
done

QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    "$repo/build/release/app/ostrivel-screenshot" "$out" "$preview"
echo "saved $out and $preview"
