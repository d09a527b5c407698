#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An export onto a full disk: the failed write ends the run at once, at the next directory or
# row, with the file's name and the system's reason, exit code 1, and nothing left behind. The
# tree is read through the latency file system, whose log says which folders the run read.
# Usage: cli-export-full-disk.sh ostrivel-print [latency-fs]
source "$(dirname "$0")/lib.sh"
LATENCY_FS=${2:-}
source "$ROOT/tests/support/latency-fs-harness.sh"

mkdir "$WORK/spool" "$WORK/small"
export TMPDIR=$WORK/spool  # where a job written in place waits until it is complete
mktree "$WORK/tree" --files 3000 --seed 6

expect_nothing_left() {
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1 left $(entries_of "$WORK/spool") in the spool"
    [ -z "$(entries_of "$WORK/small")" ] || fail "$1 left $(entries_of "$WORK/small")"
}

# A device that is always full is written in place once the listing is complete.
for format in text csv html json; do
    run --format="$format" -o /dev/full "$WORK/tree"
    expect_rc 1 "$format onto /dev/full"
    expect_err "ostrivel-print: Cannot write '/dev/full': No space left on device" "$format onto /dev/full"
    expect_nothing_left "$format onto /dev/full"
done

if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=32k tmpfs "$WORK/small" 2>/dev/null; then
    echo "cannot mount a tmpfs: the disk that fills during the run is left out"
    finish
fi
trap 'latency_fs_stop; umount "$WORK/small" 2>/dev/null; rm -rf "$WORK"' EXIT
export LATENCY_FS_LOG=$WORK/reads
latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 0 || {
    echo "no latency file system ($LATENCY_FS_WHY): the folders read are not counted"
    LATENCY_FS_LOG=""
}
source=$WORK/tree
[ -z "$LATENCY_FS_LOG" ] || source=$WORK/mnt

# folders_read: how many folder reads the log holds; the log is emptied.
folders_read() {
    [ -n "$LATENCY_FS_LOG" ] || return 0
    grep -c '^readdir ' "$LATENCY_FS_LOG" || true
    : >"$LATENCY_FS_LOG"
}
# What a whole export reads, one folder after another (-j 1: the log holds the walk's reads).
: >"$WORK/reads"
run --format=csv -j 1 -o "$WORK/spool/whole.csv" "$source"
expect_rc 0 "the whole export"
rm -f "$WORK/spool/whole.csv"
whole=$(folders_read)

# expect_stopped_early WHAT: the run read less than half the folders a whole export reads.
expect_stopped_early() {
    [ -n "$LATENCY_FS_LOG" ] || return 0
    local read
    read=$(folders_read)
    [ "$read" -gt 0 ] || fail "$1: the log shows no folder read"
    [ "$read" -lt $((whole / 2)) ] || fail "$1: the run read $read of the $whole folders of a whole export"
    echo "$1: $read of $whole folders read"
}

# The listing is written beside the file it replaces, onto the disk that fills: the run ends at
# the write that fails, long before the walk's end.
for format in text csv json; do
    run --format="$format" -j 1 -o "$WORK/small/listing.$format" "$source"
    expect_rc 1 "$format onto a full disk"
    expect_err "ostrivel-print: Cannot write '$WORK/small/listing.$format': No space left on device" \
        "$format onto a full disk"
    expect_stopped_early "$format onto a full disk"
    expect_nothing_left "$format onto a full disk"
done

# HTML writes its tables through a temporary file first, so the disk of the temporary folder is
# the one that fills during the walk.
TMPDIR=$WORK/small
run --format=html -j 1 -o "$WORK/spool/listing.html" "$source"
TMPDIR=$WORK/spool
expect_rc 1 "html with a full temporary folder"
expect_err "ostrivel-print: Cannot write the listing's tables in '$WORK/small': No space left on device" \
    "html with a full temporary folder"
expect_stopped_early "html with a full temporary folder"
expect_nothing_left "html with a full temporary folder"

latency_fs_stop
umount "$WORK/small"
finish
