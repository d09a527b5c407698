#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole listings of generated trees: `ostrivel-print -o` (the listing's own PDF writer),
# `ls -lR > /dev/null`, and `ls -lR | enscript | ps2pdf`, alternating the three, each RUNS
# times, on all cores and again limited to two (taskset -c 0,1). Reports the medians of wall
# time, CPU time (user + system) and peak resident memory, and the ratios to `ls -lR`.
# With --candidates it also times the writers it chose between on the first tree, through
# print_bench: Qt's QPdfWriter behind the QPainter device, and the own writer at several
# libdeflate levels (with the PDF's size).
#
# Usage: scripts/bench-print.sh [--build DIR] [--runs N] [--trees "FILES:SEED ..."]
#                               [--candidates]
#   defaults: build/release, 5 runs, trees "100000:7" (add 1000000:11 for the large one)
# Trees are made once under $BENCH_TREES (default /tmp/ostrivel-bench-trees) and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=5
trees="100000:7"
candidates=0
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --trees) trees=$2; shift 2 ;;
        --candidates) candidates=1; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
scripts/install-deps.sh --bench

cli="$build/cli/ostrivel-print"
bench="$build/bench/print_bench"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build)"; exit 1; }
treeRoot=${BENCH_TREES:-/tmp/ostrivel-bench-trees}
mkdir -p "$treeRoot"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# One timed run: appends "label<TAB>wall<TAB>cpu<TAB>peakKiB" to $work/times.
timed() {
    local label=$1; shift
    /usr/bin/time -o "$work/one" -f "%e %U %S %M" "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    awk -v l="$label" '{printf "%s\t%.3f\t%.3f\t%d\n", l, $1, $2 + $3, $4}' "$work/one" >>"$work/times"
}

# Medians per label of the lines in $work/times, with the ratios to the `ls -lR` label given.
report() {
    local base=$1
    python3 - "$work/times" "$base" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    label, wall, cpu, rss = line.rstrip("\n").split("\t")
    rows.setdefault(label, []).append((float(wall), float(cpu), int(rss)))
med = {l: tuple(statistics.median(v[i] for v in r) for i in range(3)) for l, r in rows.items()}
base = med[sys.argv[2]]
print(f"  {'command':<28} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9} {'wall/ls':>8} {'cpu/ls':>7}")
for label, (wall, cpu, rss) in med.items():
    print(f"  {label:<28} {wall:8.2f} {cpu:8.2f} {rss / 1024:9.1f} {wall / base[0]:7.2f}x {cpu / base[1]:6.2f}x")
PY
}

for entry in $trees; do
    files=${entry%%:*}
    seed=${entry##*:}
    tree="$treeRoot/tree-$files-$seed"
    if [ ! -d "$tree" ]; then
        python3 tests/support/mktree.py "$tree" --files "$files" --seed "$seed" >/dev/null
    fi
    ls -lR "$tree" >/dev/null  # a warm cache for every command alike
    for cpus in all 0,1; do
        pin=()
        [ "$cpus" = all ] || pin=(taskset -c "$cpus")
        : >"$work/times"
        for _ in $(seq "$runs"); do
            timed "ostrivel-print -o" "${pin[@]}" "$cli" -o "$work/listing.pdf" --paper=Letter "$tree"
            timed "ls -lR" "${pin[@]}" ls -lR "$tree"
            timed "ls -lR|enscript|ps2pdf" "${pin[@]}" bash -c \
                "ls -lR '$tree' | enscript -q -o - | ps2pdf - '$work/enscript.pdf'"
        done
        pages=$(pdfinfo "$work/listing.pdf" | awk '/^Pages/ {print $2}')
        size=$(du -k "$work/listing.pdf" | cut -f1)
        echo "tree $files files (seed $seed), cores: $cpus, median of $runs; listing $pages pages, $size KiB"
        report "ls -lR"
    done
done

if [ "$candidates" = 1 ] && [ -x "$bench" ]; then
    entry=${trees%% *}
    tree="$treeRoot/tree-${entry%%:*}-${entry##*:}"
    : >"$work/times"
    : >"$work/sizes"
    for _ in $(seq "$runs"); do
        timed "ls -lR" ls -lR "$tree"
        timed "QPdfWriter (QPainter)" "$bench" pdf "$tree" "$work/qt.pdf"
        echo "QPdfWriter $(du -k "$work/qt.pdf" | cut -f1)" >>"$work/sizes"
        for level in 1 3 6 9; do
            timed "own writer, level $level" "$bench" own "$tree" "$work/own.pdf" "$level"
            echo "level-$level $(du -k "$work/own.pdf" | cut -f1)" >>"$work/sizes"
        done
    done
    echo "candidates on the tree of ${entry%%:*} files, all cores, median of $runs:"
    report "ls -lR"
    sort -u "$work/sizes" | awk '{printf "  %-12s %8d KiB\n", $1, $2}'
fi
