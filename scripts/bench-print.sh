#!/usr/bin/env bash
# Times the listing of a generated tree of 100,000 files: Ostrivel into a PDF through its QPainter
# device, Ostrivel through a counting device (the engine alone), and `ls -lR | enscript | ps2pdf`
# on the same tree for comparison. Reports seconds, rows per second and peak resident memory.
#
# Usage: scripts/bench-print.sh [BUILD_DIR] [FILES]   (defaults build/release, 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
files=${2:-100000}
scripts/install-deps.sh --bench

bench="$build/bench/print_bench"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
python3 tests/support/mktree.py "$tree" --files "$files" --seed 1 >/dev/null
dirs=$(find "$tree" -type d | wc -l)
largest=$(find "$tree" -type f -printf '%h\n' | sort | uniq -c | awk '$1 > m {m = $1} END {print m}')
echo "tree: $files files in $dirs directories (largest holds $largest files)"

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# Peak memory and wall time of a command, from GNU time's report.
timed() {
    local label=$1; shift
    /usr/bin/time -f "$label: %e s wall, %U s user + %S s system, peak RSS %M KiB" "$@"
}

timed "ostrivel count" "$bench" count "$tree"
timed "ostrivel pdf" "$bench" pdf "$tree" "$work/ostrivel.pdf"
echo "ostrivel pdf: $(pdfinfo "$work/ostrivel.pdf" | awk '/^Pages/ {print $2}') pages, $(du -k "$work/ostrivel.pdf" | cut -f1) KiB"

timed "ls -lR | enscript | ps2pdf" bash -c \
    "ls -lR '$tree' | enscript -q -o - | ps2pdf - '$work/enscript.pdf'"
echo "pipeline pdf: $(pdfinfo "$work/enscript.pdf" | awk '/^Pages/ {print $2}') pages"
