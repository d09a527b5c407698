#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The synthetic file system (synth-fs), which the walk's benchmarks list ten million files
# through: it shows N files, the same tree for the same seed and another for another seed,
# every name it lists is found again under that name and no other, a flat folder reads in many
# directory reads, its memory does not grow with what it lists, and ostrivel-print lists it all.
#   cli-synthetic-tree.sh PROGRAM SYNTH-FS
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/synth-fs-harness.sh"
SYNTH_FS=${2:-}
trap 'synth_fs_stop; rm -rf "$WORK"' EXIT
FILES=3000

grouped() {  # grouped N: N with a comma between each three digits, as the listing writes it
    sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta' <<<"$1"
}

mount_tree() {  # mount_tree NAME OPTIONS...
    local name=$1
    shift
    synth_fs_start "$SYNTH_FS" "$WORK/$name" "$@" && return 0
    echo "the synthetic file system is skipped: $SYNTH_FS_WHY"
    exit 77
}

# facts DIR: each entry's path, size and time, as find gives them; find's complaints (a name
# listed but not found) go to $WORK/find.err.
facts() {
    find "$1" -printf '%P %s %T@\n' 2>>"$WORK/find.err"
}

mount_tree a --files "$FILES" --seed 5
mount_tree b --files="$FILES" --seed=5
mount_tree c --files "$FILES" --seed 6
mount_tree flat --files 2500 --seed 5 --flat

for tree in a c flat; do
    expected=$FILES
    [ "$tree" = flat ] && expected=2500
    files=$(find "$WORK/$tree" -type f 2>>"$WORK/find.err" | wc -l)
    [ "$files" -eq "$expected" ] || fail "$tree: find sees $files files, not $expected"
done
[ "$(find "$WORK/flat" -mindepth 1 -type d | wc -l)" -eq 0 ] || fail "the flat tree has folders"
[ "$(find "$WORK/a" -mindepth 1 -type d | wc -l)" -gt 20 ] || fail "the tree has hardly any folders"

facts "$WORK/a" >"$WORK/a.facts"
facts "$WORK/b" >"$WORK/b.facts"
facts "$WORK/c" >"$WORK/c.facts"
cmp -s "$WORK/a.facts" "$WORK/b.facts" ||
    fail "two mounts of one seed differ: $(diff "$WORK/a.facts" "$WORK/b.facts" | head -5)"
cmp -s "$WORK/a.facts" "$WORK/c.facts" && fail "two seeds make the same tree"
# find looks up every name it reads: a name listed but not found would be a complaint here.
[ ! -s "$WORK/find.err" ] || fail "find could not look up what it listed: $(head -5 "$WORK/find.err")"
dups=$(find "$WORK/a" "$WORK/flat" -printf '%p\n' | sort | uniq -d | head -3)
[ -z "$dups" ] || fail "names listed twice: $dups"

# The tree looks like people's files: names that are not ASCII, not UTF-8, with spaces at the
# ends, of 255 bytes; empty files and files of megabytes; times from many years.
LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/a.facts" || fail "no name outside ASCII"
LC_ALL=C.UTF-8 grep -qaxv '.*' "$WORK/a.facts" || fail "no name that is not UTF-8"
grep -q '^[^ ]*/ \| / ' "$WORK/a.facts" || grep -q '^ ' "$WORK/a.facts" ||
    fail "no name with a leading space"
find "$WORK/a" -name '* ' | grep -q . || fail "no name with a trailing space"
longest=$(find "$WORK/a" "$WORK/flat" -printf '%f\n' | LC_ALL=C awk '{ if (length($0) > m) m = length($0) } END { print m }')
[ "$longest" -gt 200 ] && [ "$longest" -le 255 ] || fail "the longest name has $longest bytes"
[ "$(find "$WORK/a" -type f -size 0 | wc -l)" -gt 0 ] || fail "no empty file"
[ "$(find "$WORK/a" -type f -size +1M | wc -l)" -gt 0 ] || fail "no file of more than 1 MiB"
years=$(find "$WORK/a" -type f -printf '%TY\n' | sort -u | wc -l)
[ "$years" -ge 10 ] || fail "the times fall in $years years only"

# Names near the listed ones are not there: another number, another text before it, a folder's
# name in another folder's case.
some=$(find "$WORK/a" -maxdepth 1 -type f -name '*[0-9]*' -printf '%f\n' | head -1)
[ -n "$some" ] || fail "no file in the top folder"
[ -e "$WORK/a/$some" ] || fail "$some is listed but not there"
[ ! -e "$WORK/a/x$some" ] || fail "x$some is there, though not listed"
[ ! -e "$WORK/a/${some}9" ] || fail "${some}9 is there, though not listed"
[ ! -e "$WORK/flat/IMG_99999999.JPG" ] || fail "a file past the last one is there"
folder=$(find "$WORK/a" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | head -1)
[ ! -e "$WORK/a/${folder^^}x" ] || fail "a folder is there under another name"

# A file reads as its size in zeros.
file=$(find "$WORK/a" -type f -size -100k -size +1k | head -1)
size=$(stat -c %s "$file")
cmp -s <(head -c "$size" /dev/zero) "$file" || fail "$file does not read as $size zeros"

# The listing counts what find counts (the tree has no dot-folders for it to leave out).
run --format=text "$WORK/a"
expect_rc 0 "the listing of the synthetic tree"
grep -q "^Total: $(grouped "$FILES") files;" "$WORK/out" ||
    fail "the listing's total is not $FILES files: $(grep '^Total' "$WORK/out")"
run --format=text "$WORK/flat"
expect_rc 0 "the listing of the flat folder"
grep -q "^Total: 2,500 files;" "$WORK/out" || fail "the flat listing's total is not 2,500 files"
run -o "$WORK/a.pdf" "$WORK/a"
expect_rc 0 "the synthetic tree to PDF"

# Its memory stays put however much it lists: a flat folder of 200,000 files read whole, each
# name looked up, after one read of its start. Under AddressSanitizer every freed block of the
# FUSE library's requests waits in quarantine, so the figure would say nothing there.
synth_fs_stop
if grep -qa __asan_init "$SYNTH_FS"; then
    echo "the server's memory is not measured: it is built with AddressSanitizer"
    finish
fi
mount_tree big --files 200000 --seed 9 --flat
ls -f "$WORK/big" | head -1 >/dev/null
before=$(awk '/^VmHWM/ { print $2 }' "/proc/$SYNTH_FS_PID/status")
seen=$(find "$WORK/big" -type f -printf '%s\n' | wc -l)
[ "$seen" -eq 200000 ] || fail "the flat folder of 200,000 shows $seen files"
after=$(awk '/^VmHWM/ { print $2 }' "/proc/$SYNTH_FS_PID/status")
# 200,000 names held would take 10 MB and more.
[ $((after - before)) -lt 4096 ] ||
    fail "the server's peak memory grew from $before KB to $after KB while listing"
echo "server peak memory: $before KB before the listing, $after KB after"
finish
