#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole listing of a million files, timed: the figures that a change to the engine must not
# make worse. Runs BIN over
#   m1      mktree.py --files 1000000 --seed 11 (83,333 folders up to 8 deep)
#   flat1m  one folder of 1,000,000 empty files (file0000000.dat ...)
# to PDF and CSV (both trees) and JSON (m1), each RUNS times with a warm cache (one untimed
# run of each tree first), and reports each run's wall time, CPU time and peak resident memory
# (GNU time's maximum resident set size), the medians, the output's size, and the load average
# (the machine may be shared: figures taken under load say so).
#
# Usage: scripts/bench-listing.sh BIN [--runs N]
# The trees are made once under $OSTRIVEL_BENCH_TREES (default /work/trees when it exists, else
# ${TMPDIR:-/tmp}/ostrivel-bench-trees) and kept, readable by everyone. The outputs go to a
# temporary folder under ${TMPDIR:-/tmp} and are removed.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
[ $# -ge 1 ] || { sed -n 's/^# Usage: /usage: /p' "$0" >&2; exit 2; }
BIN=$(realpath -e "$1")
shift
RUNS=3
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) RUNS=$2; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x /usr/bin/time ] || "$HERE/install-deps.sh" --bench

default_trees=${TMPDIR:-/tmp}/ostrivel-bench-trees
[ -d /work/trees ] && default_trees=/work/trees
TREES=${OSTRIVEL_BENCH_TREES:-$default_trees}
mkdir -p "$TREES"

# make_tree NAME COMMAND...: COMMAND makes the tree at the path given last; the tree takes its
# name only once complete, so an interrupted run leaves no half tree to time.
make_tree() {
    local name=$1
    shift
    [ -d "$TREES/$name" ] && return 0
    echo "making $TREES/$name" >&2
    rm -rf "$TREES/.$name.partial"
    "$@" "$TREES/.$name.partial" >&2
    chmod -R a+rX "$TREES/.$name.partial"
    mv "$TREES/.$name.partial" "$TREES/$name"
}
make_tree m1 python3 "$ROOT/tests/support/mktree.py" --files 1000000 --seed 11 --
make_tree flat1m python3 -c '
import os, sys
d = sys.argv[1]
os.makedirs(d)
for i in range(1000000):
    with open(os.path.join(d, "file%07d.dat" % i), "x"):
        pass
'

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-bench-listing.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

loadavg() { cut -d' ' -f1-3 /proc/loadavg; }

echo "ostrivel-print: $BIN ($(sha256sum <"$BIN" | cut -c1-12)), $(nproc) processors," \
    "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo), $(date -u '+%F %T UTC')"
echo "warming the cache" >&2
for tree in m1 flat1m; do
    "$BIN" --format=csv -o /dev/null "$TREES/$tree" </dev/null >/dev/null 2>&1 || true
done

cases=("m1 pdf" "m1 csv" "m1 json" "flat1m pdf" "flat1m csv")
printf '%-7s %-5s %4s %9s %9s %9s %8s %13s  %s\n' tree out run "wall s" "user s" "sys s" "peak MB" \
    "output bytes" "load average (1/5/15 min) before"
results=$work/results
: >"$results"
for c in "${cases[@]}"; do
    read -r tree format <<<"$c"
    for ((run = 1; run <= RUNS; run++)); do
        before=$(loadavg)
        out=$work/listing.$format
        /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$BIN" -o "$out" "$TREES/$tree" \
            </dev/null >/dev/null 2>"$work/err" || {
            echo "the run failed: $(cat "$work/err")" >&2
            exit 1
        }
        read -r wall user sys peak <"$work/time"
        bytes=$(stat -c %s "$out")
        rm -f "$out"
        printf '%-7s %-5s %4d %9.2f %9.2f %9.2f %8.1f %13d  %s\n' "$tree" "$format" "$run" "$wall" \
            "$user" "$sys" "$(awk -v kb="$peak" 'BEGIN {print kb / 1024}')" "$bytes" "$before"
        echo "$tree $format $wall $user $sys $peak" >>"$results"
    done
done
echo "load average after: $(loadavg)"
echo
echo "medians of $RUNS runs:"
python3 - "$results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    tree, fmt, *numbers = line.split()
    rows.setdefault((tree, fmt), []).append([float(n) for n in numbers])
for (tree, fmt), runs in rows.items():
    wall, user, sys_, peak = (statistics.median(column) for column in zip(*runs))
    print(f"  {tree:7} {fmt:5} wall {wall:6.2f} s  cpu {user + sys_:6.2f} s  peak {peak / 1024:7.1f} MB")
PY
