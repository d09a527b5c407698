#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the whole listing to PDF (ostrivel-print) beside find -printf and ls -lR on the same
# trees: through a file system that waits before every lookup, attribute read and directory
# read (tests/support/latency_fs.c, 1 ms on a 5,000-file tree and on a folder of 3,000 files, and
# 10 ms on a 1,000-file tree),
# on a warm 1,000,000-file tree on all processors and on two (taskset -c 0,1), the scan alone
# (bench/scan_bench) against find on a warm 100,000-file tree, the same commands on a cold
# cache (the page, dentry and inode caches dropped before each run), and how soon a run ends
# when one folder of a share never answers: with --timeout=3, and after SIGINT while the read
# hangs. Peak memory is the run's maximum resident set, from GNU time.
# Usage: scripts/bench-read-ahead.sh [BUILD_DIR (build/release)] [BIG_FILES (1000000)]
# SECTIONS="latency big scan cold hung" (the default) chooses what to run; LS_TIMEOUT=SECONDS
# stops an ls -lR that takes longer (through the 10 ms file system it takes minutes), its time
# then shown as that bound.
# Needs root for the mount, the dropped caches and the abort of a connection; the trees go under
# $TMPDIR (or /tmp) and are removed at the end. Not a test: nothing here asserts a time.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
big_files=${2:-1000000}
sections=" ${SECTIONS:-latency big scan cold hung} "
ls_timeout=${LS_TIMEOUT:-0}
cli=$build/cli/ostrivel-print
latency_fs=$build/tests/latency-fs
scan_bench=$build/bench/scan_bench
for tool in "$cli" "$scan_bench"; do
    [ -x "$tool" ] || { echo "build $tool first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
source tests/support/latency-fs-harness.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-bench-read-ahead-XXXXXX")
trap 'latency_fs_abort; latency_fs_stop; rm -rf "$work"' EXIT
tree() {  # tree NAME FILES SEED
    [ -d "$work/$1" ] || python3 tests/support/mktree.py "$work/$1" --files "$2" --seed "$3" >/dev/null
}

# measure LABEL COMMAND...: wall seconds and peak KB of one run, printed and kept in $SECONDS_TAKEN.
SECONDS_TAKEN=0
measure() {
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    # GNU time puts "Command exited with non-zero status N" first where the command failed.
    read -r SECONDS_TAKEN peak < <(tail -1 "$work/time")
    printf '  %-44s %8.2f s %9d KB\n' "$label" "$SECONDS_TAKEN" "$peak"
}
ratio() {  # ratio A B: how many times A's time B's is
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'
}
cold() {
    if [ -w /proc/sys/vm/drop_caches ]; then
        sync
        echo 3 >/proc/sys/vm/drop_caches
    fi
}

# side_by_side TITLE DIR MODE: find, ls -lR, the listing on 1 thread and on the default pool;
# MODE is warm, two (on processors 0 and 1 only) or cold (caches dropped before each run).
side_by_side() {
    local title=$1 dir=$2 mode=$3
    local prefix=()
    [ "$mode" = two ] && prefix=(taskset -c 0,1)
    one() {
        [ "$mode" = cold ] && cold
        local label=$1
        shift
        measure "$label" "${prefix[@]}" "$@"
    }
    echo "$title"
    one "find -printf '%s %T@ %p\\n'" find "$dir" -printf '%s %T@ %p\n'
    local find_time=$SECONDS_TAKEN
    if [ "$ls_timeout" -gt 0 ]; then
        one "ls -lR (stopped at ${ls_timeout} s if not done)" timeout "$ls_timeout" ls -lR "$dir"
    else
        one "ls -lR" ls -lR "$dir"
    fi
    local ls_time=$SECONDS_TAKEN
    one "ostrivel-print --jobs=1" "$cli" --jobs=1 -o "$work/out.pdf" "$dir"
    one "ostrivel-print (default: 16 shares, 4 cold, 1 warm)" "$cli" -o "$work/out.pdf" "$dir"
    local ours=$SECONDS_TAKEN
    echo "  => the listing is $(ratio "$find_time" "$ours")x as fast as find," \
        "$(ratio "$ls_time" "$ours")x as fast as ls -lR"
}

echo "processors: $(nproc); default pool: 16 threads, 256 directories ahead, 512 held on shares and FUSE;"
echo "on local disks 4 threads (64 ahead, 128 held) when the first directories come from the disk,"
echo "none when they come from the cache; 512 entries per directory and 32768 in all held ahead"
echo

if [[ $sections == *" latency "* ]]; then
    tree t5k 5000 3
    tree t1k 1000 3
    if [ ! -d "$work/flat" ]; then
        mkdir "$work/flat"
        (cd "$work/flat" && seq -f 'photo%05g.jpg' 1 3000 | xargs touch)
    fi
    if latency_fs_start "$latency_fs" "$work" "$work/mnt" 1000; then
        side_by_side "5,000 files, 1 ms latency file system" "$work/mnt/t5k" warm
        side_by_side "3,000 files in one folder, 1 ms latency file system" "$work/mnt/flat" warm
        latency_fs_stop
    else
        echo "latency file system skipped: $LATENCY_FS_WHY"
    fi
    if latency_fs_start "$latency_fs" "$work" "$work/mnt" 10000; then
        side_by_side "1,000 files, 10 ms latency file system" "$work/mnt/t1k" warm
        latency_fs_stop
    fi
    echo
fi

if [[ $sections == *" big "* ]]; then
    echo "making a tree of $big_files files"
    tree big "$big_files" 1
    find "$work/big" -printf '%s\n' >/dev/null  # warm
    side_by_side "$big_files files, warm, all processors" "$work/big" warm
    side_by_side "$big_files files, warm, two processors (taskset -c 0,1)" "$work/big" two
    echo
fi

if [[ $sections == *" scan "* || $sections == *" cold "* ]]; then
    tree t100k 100000 1
fi
if [[ $sections == *" scan "* ]]; then
    find "$work/t100k" -printf '%s\n' >/dev/null
    echo "100,000 files, warm: the scan alone"
    # find leaves out the hidden directories the scan does not enter, so both read the same.
    measure "find -printf '%s %T@ %m %p\\n' (hidden directories pruned)" find "$work/t100k" \
        -mindepth 1 -type d -name '.*' -prune -o -printf '%s %T@ %m %p\n'
    find_time=$SECONDS_TAKEN
    measure "scan_bench --scan-tree" "$scan_bench" --scan-tree="$work/t100k"
    echo "  => the scan takes $(ratio "$SECONDS_TAKEN" "$find_time")x find's time"
    echo
fi

if [[ $sections == *" cold "* ]]; then
    if [ -w /proc/sys/vm/drop_caches ]; then
        side_by_side "100,000 files, cold cache before each run" "$work/t100k" cold
    else
        echo "cold cache skipped: /proc/sys/vm/drop_caches is not writable (needs root)"
    fi
fi

if [[ $sections == *" hung "* ]]; then
    echo
    echo "one folder of a share never answering (a latency file system gate never opened)"
    tree t1k 1000 3
    mkdir -p "$work/t1k/hung"
    touch "$work/t1k/hung/never.txt"
    millis() { echo $(($(date +%s%N) / 1000000)); }
    if latency_fs_start "$latency_fs" "$work/t1k" "$work/mnt" 1000 /hung; then
        start=$(millis)
        "$cli" --timeout=3 -o "$work/out.pdf" "$work/mnt" >/dev/null 2>&1 </dev/null || true
        printf '  %-44s %8.2f s\n' "--timeout=3, to the end of the listing" \
            "$(awk -v ms=$(($(millis) - start)) 'BEGIN { print ms / 1000 }')"
        latency_fs_abort || echo "  (the connection could not be aborted: the reader stays)"
        latency_fs_stop
    fi
    if latency_fs_start "$latency_fs" "$work/t1k" "$work/mnt" 1000 /hung; then
        "$cli" -o "$work/out.pdf" "$work/mnt" >/dev/null 2>&1 </dev/null &
        run=$!
        if latency_fs_wait_held; then
            start=$(millis)
            kill -INT "$run"
            while kill -0 "$run" 2>/dev/null; do sleep 0.005; done
            printf '  %-44s %8.3f s\n' "SIGINT while the read hangs, to the run's end" \
                "$(awk -v ms=$(($(millis) - start)) 'BEGIN { print ms / 1000 }')"
        fi
        latency_fs_abort || true
        wait "$run" || true
        latency_fs_stop
    fi
fi
