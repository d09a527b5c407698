#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the window under Xvfb, with a window manager, on a small sample tree and saves pictures
# of it as PNGs: docs/window.png in the desktop's default theme, docs/window-dark.png in a dark
# one and docs/preview.png of its print preview, the pictures the README shows; and
# window-adwaita.png and window-adwaita-dark.png in adwaita-qt6's light and dark styles.
# Usage: scripts/screenshot.sh [OUT-FOLDER (docs)]
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
outdir=$(realpath -m "${1:-docs}")
mkdir -p "$outdir"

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

# Each picture under a window manager of its own, as on a desktop.
shoot() {
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & sleep 1; }
        "$@"' shot "$repo/build/release/app/ostrivel-screenshot" "$@"
}
shoot "$outdir/window.png"
shoot --dark "$outdir/window-dark.png"
shoot --preview "$outdir/preview.png"
shoot -style Adwaita "$outdir/window-adwaita.png"
shoot -style Adwaita-Dark "$outdir/window-adwaita-dark.png"
echo "saved window.png, window-dark.png, preview.png, window-adwaita.png and" \
    "window-adwaita-dark.png in $outdir"
