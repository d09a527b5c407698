#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the whole scan of a generated tree (every directory's files enumerated, looked up,
# named, keyed and ordered) against find(1) printing the same facts for every entry, in one run
# on the same tree, and reports the scan's peak resident memory.
# Usage: scripts/bench-scan.sh [FILES] [BUILD_DIR]    (defaults: 200000, build/release)
# The tree goes under $TMPDIR (or /tmp) and is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
files=${1:-200000}
build=${2:-build/release}
bench="$build/bench/scan_bench"
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target scan_bench)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-bench-scan-XXXXXX")
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
echo "making a tree of $files files in $tree"
python3 tests/support/mktree.py "$tree" --files "$files" --seed 1

scan_cmd="$bench --scan-tree=$tree"
# find leaves out the hidden directories the scan does not enter, so both read the same.
find_cmd="find $tree -mindepth 1 -type d -name '.*' -prune -o -printf '%s %T@ %m %p\n' >/dev/null"

# One run of each first, so both start from the same warm caches.
$scan_cmd
eval "$find_cmd"

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 1 --runs 5 "$scan_cmd" "$find_cmd"
else
    best() {  # best wall time of five runs, in seconds
        local best_time=
        for _ in 1 2 3 4 5; do
            local start end
            start=$(date +%s.%N)
            eval "$1" >/dev/null
            end=$(date +%s.%N)
            best_time=$(echo "$start $end ${best_time:-0}" |
                awk '{t = $2 - $1; if ($3 == 0 || t < $3) t = t; else t = $3; printf "%.3f", t}')
        done
        echo "$best_time"
    }
    scan_time=$(best "$scan_cmd")
    find_time=$(best "$find_cmd")
    echo "scan: ${scan_time} s   find: ${find_time} s   (best of 5)"
    awk -v s="$scan_time" -v f="$find_time" 'BEGIN { printf "scan / find = %.2f (goal: at most 1.5)\n", s / f }'
fi

if [ -x /usr/bin/time ]; then
    /usr/bin/time -v $scan_cmd 2>&1 >/dev/null | grep -E 'Maximum resident' |
        sed 's/^\s*/scan peak memory: /'
fi
