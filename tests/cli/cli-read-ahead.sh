#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print reading ahead on many threads prints what it prints on one, on real trees and on
# a tree seen through a file system that waits before it answers, with folders that cannot be
# opened and folders that are listed but gone; every reason stands at its directory either way.
#   cli-read-ahead.sh PROGRAM LATENCY-FS
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/latency-fs-harness.sh"
LATENCY_FS=${2:-}
trap 'latency_fs_stop; rm -rf "$WORK"' EXIT
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }

# The page heading's date and time are the only texts that may differ between two runs.
listing_text() {
    pdftotext -layout "$1" - | sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{2} +[0-9]{1,2}:[0-9]{2}[ap]m#DATE#'
}

# same_at_every_pool_size WHAT DIR [OPTIONS...]: -j1, -j2 and -j32 print the same listing with
# the same exit code.
same_at_every_pool_size() {
    local what=$1 dir=$2
    shift 2
    run -j1 -o "$WORK/one.pdf" "$@" "$dir"
    local one_rc=$RC
    listing_text "$WORK/one.pdf" >"$WORK/one.txt"
    local jobs
    for jobs in 2 32; do
        run -j"$jobs" -o "$WORK/many.pdf" "$@" "$dir"
        [ "$RC" -eq "$one_rc" ] || fail "$what: exit code $RC on $jobs threads, $one_rc on one"
        listing_text "$WORK/many.pdf" >"$WORK/many.txt"
        cmp -s "$WORK/one.txt" "$WORK/many.txt" ||
            fail "$what: $jobs threads print otherwise: $(diff "$WORK/one.txt" "$WORK/many.txt" | head -5)"
    done
}

mktree "$WORK/tree" --files 1500 --seed 11
same_at_every_pool_size "a realistic tree" "$WORK/tree"
same_at_every_pool_size "a pattern" "$WORK/tree" --pattern='*.c'
same_at_every_pool_size "folders only, by size" "$WORK/tree" --dirs-only --sort=size

# Links that lead round, up and nowhere; a FIFO; empty folders; one folder of many files.
mkdir -p "$WORK/hostile/a/b/c" "$WORK/hostile/empty" "$WORK/hostile/many"
ln -s .. "$WORK/hostile/a/b/up"
ln -s loop "$WORK/hostile/a/loop"
ln -s /nonexistent "$WORK/hostile/a/dangling"
mkfifo "$WORK/hostile/a/b/fifo"
(cd "$WORK/hostile/many" && seq -f 'f%06g.txt' 1 20000 | xargs touch)
same_at_every_pool_size "a hostile tree" "$WORK/hostile"

if ! latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 200; then
    echo "the latency file system is skipped: $LATENCY_FS_WHY"
    finish
fi
mkdir -p "$WORK/tree/gone-vanished" "$WORK/tree/closed-unreadable/inner" "$WORK/tree/Archive/x-unreadable"
touch "$WORK/tree/closed-unreadable/inner/f.txt"
# A folder of many files, whose lookups the threads share, with links among them.
mkdir -p "$WORK/tree/flat"
(cd "$WORK/tree/flat" && seq -f 'p%05g.jpg' 1 1500 | xargs touch && ln -s p00001.jpg link.jpg &&
    ln -s nowhere dangling.jpg && chmod a-w p00002.jpg)
same_at_every_pool_size "through the latency file system" "$WORK/mnt"
expect_rc 2 "unreadable folders through the latency file system"
grep -q "Cannot read this directory: Permission denied" "$WORK/many.txt" ||
    fail "the folder that cannot be opened is not reported"
grep -q "Cannot read this directory: No such file or directory" "$WORK/many.txt" ||
    fail "the folder that was gone is not reported"
# Each reason right under its own directory line.
grep -A1 -E '^ *.*/gone-vanished *$' "$WORK/many.txt" | grep "No such file or directory" >/dev/null ||
    fail "the gone folder's reason is not under its directory line"
grep -A1 -E '^ *.*/Archive/x-unreadable *$' "$WORK/many.txt" | grep "Permission denied" >/dev/null ||
    fail "the closed folder's reason is not under its directory line"
latency_fs_stop
finish
