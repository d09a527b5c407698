#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A share that stops answering: through the latency file system with a gate that is never
# opened, the reads of one folder never return, as a FUSE server's that hangs (the kernel then
# waits for it uninterruptibly, SIGKILL included). The run reports that folder as unreadable once
# its time limit has passed and lists the rest; a Ctrl+C while the read hangs ends the run with
# 130 and nothing written; either way the run's process ends, and the reader it leaves in the
# wait holds neither its output nor its terminal. The FUSE connection is aborted at the end of
# each case, which ends the readers left behind; the test runs under subreaper.py, which reaps
# them, so no zombie stays.
#   subreaper.py bash cli-hung-share.sh PROGRAM LATENCY-FS
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/latency-fs-harness.sh"
LATENCY_FS=${2:-}
trap 'latency_fs_abort; latency_fs_stop; rm -rf "$WORK"' EXIT
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
[ "${SUBREAPER_PID:-}" = "$PPID" ] || { echo "run it under tests/support/subreaper.py"; exit 77; }

mkdir -p "$WORK/tree/alpha" "$WORK/tree/hung/inner" "$WORK/tree/zulu/deep" "$WORK/dest"
touch "$WORK/tree/alpha/first.txt" "$WORK/tree/hung/never.txt" "$WORK/tree/hung/inner/x.txt" \
    "$WORK/tree/zulu/last.txt" "$WORK/tree/zulu/deep/deepest.txt"

# mount_with_hung_folder [FOLDER]: the tree at $WORK/mnt, its FOLDER (/hung) never answering;
# skips the test where FUSE, or the abort of a connection, is not to be had.
mount_with_hung_folder() {
    if ! latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 0 "${1:-/hung}"; then
        echo "the latency file system is skipped: $LATENCY_FS_WHY"
        exit 77
    fi
    local control=/sys/fs/fuse/connections minor
    minor=$(awk -v m="$WORK/mnt" '$5 == m { split($3, d, ":"); print d[2] }' /proc/self/mountinfo)
    [ -e "$control/$minor/abort" ] || mount -t fusectl fusectl "$control" 2>/dev/null
    if [ ! -w "$control/$minor/abort" ]; then
        echo "a FUSE connection cannot be aborted here (no fusectl at $control)"
        exit 77
    fi
}

# The readers that runs have left behind: they come to this script's parent, the subreaper.
readers_left() {
    ps -o comm= --ppid "$PPID" | grep -c '^ostrivel-reader' || true
}

# ended_within PID SECONDS: whether the process has ended, and been reaped by this shell, within
# SECONDS; ELAPSED is how long it took (in seconds). A process whose thread hangs in the file
# system would stay a zombie, not reapable, as long as the wait.
ended_within() {
    local pid=$1 bound=$2 start
    start=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null; do
        if [ $(($(date +%s%N) - start)) -gt $((bound * 1000000000)) ]; then
            ELAPSED=$(awk -v n=$(($(date +%s%N) - start)) 'BEGIN { printf "%.2f", n / 1e9 }')
            return 1
        fi
        sleep 0.01
    done
    ELAPSED=$(awk -v n=$(($(date +%s%N) - start)) 'BEGIN { printf "%.2f", n / 1e9 }')
}

# end_case: aborts the connection and checks that every reader left behind ends.
end_case() {
    latency_fs_abort || fail "the connection could not be aborted"
    local i
    for ((i = 0; i < 3000 && $(readers_left) > 0; i++)); do
        sleep 0.01
    done
    [ "$(readers_left)" -eq 0 ] || fail "readers are left after the abort: $(ps -o pid=,stat=,comm= --ppid "$PPID")"
    latency_fs_stop
}

# A time limit of 3 s: the folder is reported with the reason, and the walk goes on past it; a
# top that never answers is reported so too. Each case: threads, folder, the files listed.
while read -r jobs folder listed; do
    what="--timeout=3 on $jobs thread(s), $folder not answering"
    mount_with_hung_folder "$folder"
    "$CLI" -j"$jobs" --timeout=3 -o "$WORK/dest/listing.pdf" "$WORK/mnt" \
        >"$WORK/out" 2>"$WORK/err" </dev/null &
    run=$!
    if ! ended_within "$run" 120; then
        fail "$what: the run has not ended after $ELAPSED s"
        latency_fs_abort
    fi
    wait "$run"
    RC=$?
    echo "$what: ended after $ELAPSED s"
    expect_rc 2 "$what"
    shown=$WORK/mnt${folder%/}
    expect_err "1 directory could not be read: $shown (did not answer within 3 s)" "$what"
    pdftotext -layout "$WORK/dest/listing.pdf" "$WORK/listing.txt" 2>/dev/null ||
        fail "$what: no listing written"
    grep -A1 -E "^ *$shown *\$" "$WORK/listing.txt" |
        grep -q "Cannot read this directory: did not answer within 3 s" ||
        fail "$what: the folder is not reported under its directory line: $(cat "$WORK/listing.txt")"
    if [ "$listed" = - ]; then
        ! grep -q "first.txt" "$WORK/listing.txt" || fail "$what: files listed below a top not read"
    else
        for name in ${listed//,/ }; do
            grep -q "$name" "$WORK/listing.txt" || fail "$what: $name is missing from the listing"
        done
    fi
    [ "$(readers_left)" -gt 0 ] || fail "$what: no reader was left waiting: the read did not hang"
    end_case
    rm -f "$WORK/dest/listing.pdf"
done <<'CASES'
1 /hung first.txt,last.txt,deepest.txt
16 /hung first.txt,last.txt,deepest.txt
16 / -
CASES

# Ctrl+C (or SIGTERM) while the read provably hangs (the gate says it holds it): the run ends
# with 130 and writes nothing, and its standard error, a pipe, reaches its end: no reader keeps
# it open. Each case: the signal, the threads.
while read -r signal jobs; do
    what="SIG$signal while the read hangs on $jobs thread(s)"
    mount_with_hung_folder
    rm -f "$WORK/stderr.fifo"
    mkfifo "$WORK/stderr.fifo"
    cat "$WORK/stderr.fifo" >"$WORK/err" &
    reader=$!
    "$CLI" -j"$jobs" -o "$WORK/dest/listing.pdf" "$WORK/mnt" \
        >"$WORK/out" 2>"$WORK/stderr.fifo" </dev/null &
    run=$!
    latency_fs_wait_held || fail "$what: the run never reached the folder that hangs"
    kill -"$signal" "$run"
    if ! ended_within "$run" 20; then
        fail "$what: the run has not ended $ELAPSED s after SIGINT"
        latency_fs_abort
    fi
    wait "$run"
    RC=$?
    echo "$what: ended $ELAPSED s after the signal"
    expect_rc 130 "$what"
    ended_within "$reader" 20 || fail "$what: standard error is still held open after the run"
    wait "$reader"
    expect_err "Printing canceled" "$what"
    [ -z "$(ls -A "$WORK/dest")" ] || fail "$what: files were left: $(ls -A "$WORK/dest")"
    [ "$(readers_left)" -gt 0 ] || fail "$what: no reader was left waiting: the read did not hang"
    end_case
done <<'CASES'
INT 1
INT 16
TERM 16
CASES
finish
