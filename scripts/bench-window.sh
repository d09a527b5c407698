#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the window where a user waits for it, on generated trees under $TMPDIR (or /tmp):
# started in a directory of FILES files and opening it (when the window shows, how long its event
# loop stalls at most while the lists fill, its memory), the longest stall while its pattern
# changes, while it is left, while its preview is laid out and while Print puts it into a PDF
# file, from the click to the end of the hand-over (every stall over 50 ms is listed), then the
# print preview of a tree of TREE_FILES files (how soon the first page shows, the memory while
# every page is paged through).
# Usage: scripts/bench-window.sh [FILES] [TREE_FILES] [BUILD_DIR]
#        (defaults: 1000000, 100000, build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-1000000}
tree_files=${2:-100000}
build=${3:-build/release}
bench="$build/bench/window_bench"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target window_bench)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-bench-window-XXXXXX")
trap 'rm -rf "$work"' EXIT
flat="$work/flat"
echo "making a directory of $files files in $flat"
python3 - "$flat" "$files" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
for i in range(count):
    os.close(os.open(os.path.join(folder, "file%07d.dat" % i), os.O_CREAT | os.O_WRONLY, 0o644))
for i in range(200):
    os.mkdir(os.path.join(folder, "dir%03d" % i))
PY
echo "== started in it"
"$bench" --start-in "$flat"
echo "== opened from /"
"$bench" --open "$flat"
echo "== filtering, leaving and printing it"
"$bench" --stalls "$flat"

tree="$work/tree"
echo "making a tree of $tree_files files in $tree"
python3 tests/support/mktree.py "$tree" --files "$tree_files" --seed 1
echo "== print preview"
"$bench" --preview "$tree"
