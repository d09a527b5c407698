#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the listing's exports of a generated tree against `find -printf` printing the same facts
# (each file's directory, name, size in bytes, time of the last write to the minute with its UTC
# offset, and its mode), alternating the commands in one run, each RUNS times: ostrivel-print as
# text, CSV and JSON (and the PDF, for comparison). Reports the medians of wall time, CPU time
# (user + system) and peak resident memory (GNU time's maximum resident set size), and the
# ratios to find. The targets: every export within 1.5 times find's wall time, under 50 MB.
#
# Usage: scripts/bench-export.sh [--build DIR] [--runs N] [--files N] [--seed S]
#   defaults: build/release, 3 runs, the 1,000,000-file tree of seed 11
# The tree is made once under $BENCH_TREES (default /tmp/ostrivel-bench-trees) and kept. The
# outputs go to a temporary folder on the same file system as $TMPDIR, and are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=3
files=1000000
seed=11
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --files) files=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x /usr/bin/time ] || scripts/install-deps.sh --bench

cli="$build/cli/ostrivel-print"
[ -x "$cli" ] || { echo "build $cli first (cmake --build $build)"; exit 1; }
treeRoot=${BENCH_TREES:-/tmp/ostrivel-bench-trees}
tree="$treeRoot/tree-$files-$seed"
mkdir -p "$treeRoot"
if [ ! -d "$tree" ]; then
    echo "making $tree" >&2
    python3 tests/support/mktree.py "$tree" --files "$files" --seed "$seed" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

# One timed run of a command writing to $work/out: appends "label<TAB>wall<TAB>cpu<TAB>peakKiB"
# to $work/times.
timed() {
    local label=$1; shift
    /usr/bin/time -o "$work/one" -f "%e %U %S %M" "$@" >"$work/out" 2>"$work/err" ||
        { [ $? -eq 2 ] || { cat "$work/err" >&2; exit 1; }; }
    awk -v l="$label" '{printf "%s\t%.3f\t%.3f\t%d\n", l, $1, $2 + $3, $4}' "$work/one" >>"$work/times"
    rm -f "$work/out" "$work/listing".*
}

# The facts the exports hold, as find prints them fastest: the time as one directive and the
# offset as another (spelling the date out field by field, %TY-%Tm-%Td..., takes find half as
# long again). The epoch seconds and the octal mode, which are not those facts, show find's floor.
facts='%h\t%f\t%s\t%T+%Tz\t%M\n'
floor='%h\t%f\t%s\t%T@\t%m\n'
# A first pass fills the caches, so every command reads the same warm tree.
find "$tree" -type f -printf "$facts" >/dev/null
for ((i = 1; i <= runs; i++)); do
    timed "find -printf" find "$tree" -type f -printf "$facts"
    timed "find -printf (epoch)" find "$tree" -type f -printf "$floor"
    timed "ostrivel-print text" "$cli" -o "$work/listing.txt" "$tree"
    timed "ostrivel-print csv" "$cli" -o "$work/listing.csv" "$tree"
    timed "ostrivel-print json" "$cli" -o "$work/listing.json" "$tree"
    timed "ostrivel-print pdf" "$cli" -o "$work/listing.pdf" "$tree"
done

echo "tree: $tree ($files files), $runs runs, $(nproc) processors"
python3 - "$work/times" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    label, wall, cpu, rss = line.rstrip("\n").split("\t")
    rows.setdefault(label, []).append((float(wall), float(cpu), int(rss)))
med = {l: tuple(statistics.median(v[i] for v in r) for i in range(3)) for l, r in rows.items()}
base = med["find -printf"]
print(f"  {'command':<22} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9} {'wall/find':>10} {'target':>8}")
for label, (wall, cpu, rss) in med.items():
    ratio = wall / base[0]
    verdict = ""
    if label.endswith(("text", "csv", "json")):
        verdict = "ok" if ratio <= 1.5 and rss / 1024 < 50 else "MISSED"
    print(f"  {label:<22} {wall:8.2f} {cpu:8.2f} {rss / 1024:9.1f} {ratio:9.2f}x {verdict:>8}")
PY
