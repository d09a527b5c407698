#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How the whole walk compares with find and ls -lR, in one paired run: on the same warm trees
# the commands take turns, round after round (each round starts with the next command), and
# each command's median is compared with find's and ls's medians of the same rounds.
#
#   warm     the listing to PDF, find and ls -lR on a 100,000-file tree (mktree seed 7) and a
#            1,000,000-file one (seed 11)
#   exports  CSV and JSON exports of the 1,000,000-file tree, beside find
#   two      warm and exports again on two processors (taskset -c 0,1)
#   synth    the listing to PDF and find through the synthetic file system (tests/support/
#            synth_fs.c), 1,000,000 and 10,000,000 files: time, peak memory, and how the
#            10,000,000-file figures compare with ten times the 1,000,000-file ones
#   flat     the listing to PDF of one folder of 1,000,000 files made with open() in a loop
#            (beside find), and of one synthetic folder of 1,000,000 and of 10,000,000 files
#   cold     the 100,000-file tree with the page, dentry and inode caches dropped before each
#            run (only with --cold: it needs root, and every other process on the machine loses
#            its cache too)
#
# find is `find DIR -path '*/.*' -prune -o -printf '%P\t%s\t%T@\t%m\n'`: it leaves out the
# dot-folders the listing does not enter. Every command writes to a file in a memory file
# system (/dev/shm where there is one). Time and peak memory (maximum resident set) are GNU
# time's; the threads are the most the command had at once, sampled every 50 ms.
#
# Usage: scripts/bench-walk.sh [--cli PROGRAM] [--synth-fs PROGRAM] [--parts LIST]
#        [--rounds N] [--big-rounds N] [--jobs N] [--trees DIR] [--synth-small N]
#        [--synth-big N] [--flat-big N] [--table FILE] [--cold]
#   --cli        the ostrivel-print to measure (default build/release/cli/ostrivel-print)
#   --synth-fs   the synthetic file system (default build/release/tests/synth-fs)
#   --parts      comma-separated, from warm, exports, two, synth, flat, cold (default: all but
#                cold; cold runs only with --cold)
#   --rounds     rounds on real trees and on 1,000,000 synthetic files (default 3)
#   --big-rounds rounds on 10,000,000 synthetic files (default 1: minutes each)
#   --jobs       passed on as --jobs=N (default: none, the program chooses its pool)
#   --trees      where the real trees are made once and kept, readable by everyone (default
#                $OSTRIVEL_BENCH_TREES, else /work/trees where it exists, else
#                ${TMPDIR:-/tmp}/ostrivel-bench-trees); m1 and flat1m there are reused
#   --synth-small, --synth-big, --flat-big
#                the synthetic trees' sizes (1000000, 10000000, 10000000)
#   --table FILE also writes the table to FILE
# Not a test: nothing here asserts a time. Figures taken while others load the machine are
# noisy; the load average is printed beside them.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cli=$ROOT/build/release/cli/ostrivel-print
synth_fs=$ROOT/build/release/tests/synth-fs
parts=warm,exports,two,synth,flat
rounds=3
big_rounds=1
jobs=""
cold=0
table=""
synth_small=1000000
synth_big=10000000
flat_big=10000000
if [ -n "${OSTRIVEL_BENCH_TREES:-}" ]; then
    trees=$OSTRIVEL_BENCH_TREES
elif [ -d /work/trees ]; then
    trees=/work/trees
else
    trees=${TMPDIR:-/tmp}/ostrivel-bench-trees
fi

usage() {
    sed -n '/^# Usage:/,/^# Not a test/p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 1
}
while [ $# -gt 0 ]; do
    if [[ $1 == --*=* ]]; then
        set -- "${1%%=*}" "${1#*=}" "${@:2}"
    fi
    case $1 in
        --cold) cold=1; shift; continue ;;
        --help | -h) usage ;;
    esac
    [ $# -ge 2 ] || usage
    case $1 in
        --cli) cli=$2 ;;
        --synth-fs) synth_fs=$2 ;;
        --parts) parts=$2 ;;
        --rounds) rounds=$2 ;;
        --big-rounds) big_rounds=$2 ;;
        --jobs) jobs=$2 ;;
        --trees) trees=$2 ;;
        --synth-small) synth_small=$2 ;;
        --synth-big) synth_big=$2 ;;
        --flat-big) flat_big=$2 ;;
        --table) table=$2 ;;
        *) usage ;;
    esac
    shift 2
done
[ "$cold" = 1 ] && parts=$parts,cold
wants() { [[ ,$parts, == *,$1,* ]]; }
[ -x "$cli" ] || { echo "no $cli: build it first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (scripts/install-deps.sh --bench)" >&2; exit 1; }
command -v taskset >/dev/null || { echo "needs taskset (util-linux)" >&2; exit 1; }
source "$ROOT/tests/support/synth-fs-harness.sh"

scratch=/dev/shm
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch=${TMPDIR:-/tmp}
work=$(mktemp -d "$scratch/ostrivel-bench-walk.XXXXXX")
trap 'synth_fs_stop; rm -rf "$work"' EXIT
records=$work/records.tsv
notes=$work/notes.txt
: >"$records"
: >"$notes"
jobs_option=()
[ -z "$jobs" ] || jobs_option=(--jobs="$jobs")

# ------------------------------------------------------------------------------------ trees

# make_tree NAME COMMAND...: NAME under $trees, made once by COMMAND DIR (into a partial name,
# renamed when complete, so a tree that is there is whole).
make_tree() {
    local name=$1
    shift
    [ -d "$trees/$name" ] && return 0
    mkdir -p "$trees"
    chmod 755 "$trees" 2>/dev/null || true
    rm -rf "$trees/.$name.partial"
    echo "making $trees/$name" >&2
    "$@" "$trees/.$name.partial" >/dev/null
    chmod -R a+rX "$trees/.$name.partial"
    mv "$trees/.$name.partial" "$trees/$name"
}
mktree() {  # mktree FILES SEED DIR
    python3 "$ROOT/tests/support/mktree.py" "$3" --files "$1" --seed "$2"
}
flat_tree() {  # flat_tree DIR: 1,000,000 empty files, each made by open()
    python3 -c '
import os, sys
d = sys.argv[1]
os.makedirs(d)
for i in range(1000000):
    with open(os.path.join(d, "file%07d.dat" % i), "x"):
        pass
' "$1"
}

# ------------------------------------------------------------------------------ measurement

# The most threads the child of process PARENT (the command GNU time runs) has had at once,
# sampled until PARENT is gone.
most_threads() {
    local parent=$1 most=0 child key value
    while kill -0 "$parent" 2>/dev/null; do
        child=""
        read -r child _ <"/proc/$parent/task/$parent/children" 2>/dev/null || true
        if [ -n "$child" ]; then
            while read -r key value _; do
                if [ "$key" = Threads: ]; then
                    [ "$value" -gt "$most" ] && most=$value
                    break
                fi
            done <"/proc/$child/status" 2>/dev/null || true
        fi
        sleep 0.05
    done
    echo "$most"
}

# measure GROUP LABEL ROUND COMMAND...: one timed run, its standard output to a file of its own;
# its figures are added to the records.
measure() {
    local group=$1 label=$2 round=$3
    shift 3
    [ "$group_cold" = 1 ] && drop_caches
    local load
    load=$(cut -d' ' -f1 /proc/loadavg)
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "${group_prefix[@]}" "$@" \
        >"$work/$label.out" 2>"$work/$label.err" </dev/null &
    local timer=$! rc=0 threads
    # The sampler ends once the timed process is reaped here.
    most_threads "$timer" >"$work/threads" &
    local sampler=$!
    wait "$timer" || rc=$?
    wait "$sampler" || true
    threads=$(cat "$work/threads")
    local wall user sys peak
    # GNU time writes "Command exited with non-zero status N" first where the command failed.
    read -r wall user sys peak < <(tail -1 "$work/time")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$group" "$label" "$round" "$wall" \
        "$user" "$sys" "$peak" "$threads" "$rc" "$load" >>"$records"
    printf '  %-34s %-5s round %s: %7.2f s %8d KB %3d threads%s\n' "$group" "$label" "$round" \
        "$wall" "$peak" "$threads" "$([ "$rc" = 0 ] || echo ", exit $rc")" >&2
}

drop_caches() {
    sync
    echo 3 >/proc/sys/vm/drop_caches
}

# The commands by label, on the group's folder.
run_label() {  # run_label GROUP LABEL ROUND DIR
    local group=$1 label=$2 round=$3 dir=$4
    case $label in
        pdf) measure "$group" pdf "$round" "$cli" "${jobs_option[@]}" -o "$work/listing.pdf" "$dir" ;;
        csv) measure "$group" csv "$round" "$cli" "${jobs_option[@]}" -o "$work/listing.csv" "$dir" ;;
        json) measure "$group" json "$round" "$cli" "${jobs_option[@]}" -o "$work/listing.json" "$dir" ;;
        find) measure "$group" find "$round" find "$dir" -path '*/.*' -prune -o \
            -printf '%P\t%s\t%T@\t%m\n' ;;
        ls) measure "$group" ls "$round" ls -lR "$dir" ;;
    esac
}

# paired GROUP DIR ROUNDS PREFIX WARM LABEL...: the labelled commands on DIR in turns, ROUNDS
# times, round r starting with the r-th command; PREFIX (a word, or -) before each command;
# with WARM = warm, each command runs once untimed first, with cold the caches are dropped
# before each run.
group_prefix=()
group_cold=0
paired() {
    local group=$1 dir=$2 count=$3 prefix=$4 mode=$5
    shift 5
    local labels=("$@") n=$# round i
    group_prefix=()
    [ "$prefix" = - ] || read -r -a group_prefix <<<"$prefix"
    group_cold=0
    echo "$group: $dir, $count round(s); load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
    printf '%s\tload before\t%s\n' "$group" "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$notes"
    if [ "$mode" = warm ]; then
        for label in "${labels[@]}"; do
            run_label "$group" "$label" 0 "$dir"
        done
    fi
    [ "$mode" = cold ] && group_cold=1
    for ((round = 1; round <= count; round++)); do
        for ((i = 0; i < n; i++)); do
            run_label "$group" "${labels[$(((i + round - 1) % n))]}" "$round" "$dir"
        done
    done
    group_cold=0
    printf '%s\tload after\t%s\n' "$group" "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$notes"
}

# synthetic GROUP ROUNDS SYNTH-OPTIONS -- LABEL...: the commands through a synthetic tree.
synthetic() {
    local group=$1 count=$2
    shift 2
    local options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    local mountpoint=$work/mnt-${group//[^a-zA-Z0-9]/_}
    if ! synth_fs_start "$synth_fs" "$mountpoint" "${options[@]}"; then
        echo "$group skipped: $SYNTH_FS_WHY" >&2
        printf '%s\tskipped\t%s\n' "$group" "$SYNTH_FS_WHY" >>"$notes"
        return 0
    fi
    paired "$group" "$mountpoint" "$count" - none "$@"
    printf '%s\tsynth-fs peak\t%s KB\n' "$group" \
        "$(awk '/^VmHWM/ { print $2 }' "/proc/$SYNTH_FS_PID/status")" >>"$notes"
    synth_fs_stop "$mountpoint"
}

# ---------------------------------------------------------------------------------- the run

started=$(date -u '+%F %T UTC')
if wants warm || wants two || wants cold; then
    if [ -f "$trees/big-100000-s7.complete" ]; then
        t100k=$trees/big-100000-s7
    else
        make_tree m100k mktree 100000 7
        t100k=$trees/m100k
    fi
fi
if wants warm || wants exports || wants two; then
    make_tree m1 mktree 1000000 11
    t1m=$trees/m1
fi
wants flat && make_tree flat1m flat_tree

if wants warm; then
    paired "warm 100k (seed 7)" "$t100k" "$rounds" - warm pdf find ls
    paired "warm 1M (seed 11)" "$t1m" "$rounds" - warm pdf find ls
fi
wants exports && paired "warm 1M exports" "$t1m" "$rounds" - warm csv json find
if wants two; then
    paired "two cpus 100k" "$t100k" "$rounds" "taskset -c 0,1" warm pdf find ls
    paired "two cpus 1M" "$t1m" "$rounds" "taskset -c 0,1" warm pdf find ls
    paired "two cpus 1M exports" "$t1m" "$rounds" "taskset -c 0,1" warm csv json find
fi
if wants synth; then
    synthetic "synth $synth_small" "$rounds" --files "$synth_small" --seed 11 -- pdf find
    synthetic "synth $synth_big" "$big_rounds" --files "$synth_big" --seed 11 -- pdf find
fi
if wants flat; then
    paired "flat 1M (open() loop)" "$trees/flat1m" "$rounds" - warm pdf find
    synthetic "synth flat $synth_small" "$rounds" --files "$synth_small" --seed 3 --flat -- pdf
    synthetic "synth flat $flat_big" "$big_rounds" --files "$flat_big" --seed 3 --flat -- pdf
fi
if wants cold; then
    if [ -w /proc/sys/vm/drop_caches ]; then
        paired "cold 100k" "$t100k" "$rounds" - cold pdf find ls
    else
        echo "cold skipped: /proc/sys/vm/drop_caches is not writable (needs root)" >&2
    fi
fi

# ------------------------------------------------------------------------------------ table

summary() {
    python3 - "$records" "$notes" "$cli" "$jobs" "$started" "$synth_small" "$synth_big" <<'EOF'
import hashlib, os, statistics, sys
records, notes, cli, jobs, started, small, big = sys.argv[1:8]
runs = {}
order = []
for line in open(records):
    group, label, rnd, wall, user, sys_, peak, threads, rc, load = line.rstrip("\n").split("\t")
    if rnd == "0":
        continue  # the untimed warm-up
    key = (group, label)
    if key not in runs:
        runs[key] = []
        order.append(key)
    runs[key].append((float(wall), float(user) + float(sys_), int(peak), int(threads), int(rc),
                      float(load)))
def median(key, i=0):
    return statistics.median(r[i] for r in runs[key]) if key in runs else None
with open(cli, "rb") as f:
    digest = hashlib.sha256(f.read()).hexdigest()[:12]
print(f"ostrivel-print {cli} ({digest}); {os.cpu_count()} processors; started {started}")
print(f"pool: {'--jobs=' + jobs if jobs else 'the program chooses (16 readers on FUSE, 4 on a cold local disk, none besides the caller on a warm one)'}; "
      "threads = the most seen at once")
print()
head = ("group", "cmd", "n", "wall s median", "min..max", "cpu s", "peak MB", "threads",
        "x find", "x ls", "load")
rows = [head]
for key in order:
    group, label = key
    rs = runs[key]
    walls = [r[0] for r in rs]
    wall = median(key)
    def ratio(other):
        m = median((group, other))
        return f"{wall / m:.2f}" if m and label not in ("find", "ls") and wall > 0 else ""
    failed = [r[4] for r in rs if r[4] != 0]
    rows.append((group, label + (f" (exit {failed[0]})" if failed else ""), str(len(rs)),
                 f"{wall:.3f}", f"{min(walls):.2f}..{max(walls):.2f}", f"{median(key, 1):.2f}",
                 f"{max(r[2] for r in rs) / 1024:.1f}", str(max(r[3] for r in rs)),
                 ratio("find"), ratio("ls"), f"{statistics.median(r[5] for r in rs):.1f}"))
widths = [max(len(row[i]) for row in rows) for i in range(len(head))]
for n, row in enumerate(rows):
    print("  ".join(cell.ljust(widths[i]) if i < 2 else cell.rjust(widths[i])
                    for i, cell in enumerate(row)).rstrip())
    if n == 0:
        print("  ".join("-" * w for w in widths))
print()
for label in ("pdf", "find"):
    a, b = median((f"synth {small}", label)), median((f"synth {big}", label))
    if a and b:
        scale = int(big) / int(small)
        print(f"linearity, {label}: {big} files take {b / a:.2f}x the time of {small} "
              f"(linear: {scale:.0f}x)")
for line in open(notes):
    group, what, value = line.rstrip("\n").split("\t")
    print(f"{group}: {what} {value}")
print()
print("The machine is shared: figures under load are noisy (load average per row, the median "
      "of the 1-minute load at each run's start).")
EOF
}
summary | tee "${table:-/dev/null}"
