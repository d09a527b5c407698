#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print -o at what is not a plain new file: standard output ("-" and /dev/stdout),
# devices, FIFOs and hard-linked files are written in place and stay what they are; a replaced
# file keeps its owner and mode; a loop of links is refused; a full disk says so.
source "$(dirname "$0")/lib.sh"

mktree "$WORK/tree" --files 300 --seed 5
mkdir "$WORK/spool" "$WORK/targets"
export TMPDIR=$WORK/spool  # where a job written in place waits until it is complete
run -o "$WORK/reference.pdf" "$WORK/tree"
expect_rc 0 "the reference listing"
pages=$(pdf_pages "$WORK/reference.pdf")
[ "${pages:-0}" -ge 2 ] || fail "the reference listing has ${pages:-no} pages"
out=$WORK/targets

# expect_listing FILE WHAT: FILE holds the whole listing.
expect_listing() {
    [ "$(pdf_pages "$1")" = "$pages" ] || fail "$2: $(pdf_pages "$1" || true) pages, expected $pages"
}
expect_no_spool() {
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1 left $(entries_of "$WORK/spool")"
}

# Standard output, by "-" and by the /dev/stdout idiom through a pipe.
run -o - "$WORK/tree"
expect_rc 0 "-o -"
expect_listing "$WORK/out" "-o -"
"$CLI" -o /dev/stdout "$WORK/tree" 2>"$WORK/err" </dev/null | cat >"$WORK/piped.pdf"
RC=${PIPESTATUS[0]}
expect_rc 0 "-o /dev/stdout into a pipe"
expect_listing "$WORK/piped.pdf" "-o /dev/stdout into a pipe"
expect_no_spool "-o -"

# A FIFO with a reader gets the listing and stays a FIFO.
mkfifo "$out/fifo"
cat "$out/fifo" >"$WORK/from-fifo.pdf" &
reader=$!
run -o "$out/fifo" "$WORK/tree"
expect_rc 0 "-o FIFO"
wait "$reader"
expect_listing "$WORK/from-fifo.pdf" "-o FIFO"
[ -p "$out/fifo" ] || fail "-o replaced the FIFO"

# A file with two hard links is written in place: both names keep showing one file.
echo "an older listing" >"$out/linked.pdf"
ln "$out/linked.pdf" "$out/other-name.pdf"
run -o "$out/other-name.pdf" "$WORK/tree"
expect_rc 0 "-o a hard-linked file"
[ "$(stat -c %i "$out/linked.pdf")" = "$(stat -c %i "$out/other-name.pdf")" ] ||
    fail "-o broke the hard link"
expect_listing "$out/linked.pdf" "-o a hard-linked file"

# A loop of links is refused, and nothing is written.
ln -s loopb "$out/loopa"
ln -s loopa "$out/loopb"
before=$(entries_of "$out")
run -o "$out/loopa" "$WORK/tree"
expect_rc 1 "-o a loop of links"
expect_err "ostrivel-print: cannot write '$out/loopa': Too many levels of symbolic links" "-o a loop"
[ "$(entries_of "$out")" = "$before" ] || fail "-o a loop changed the folder: $(entries_of "$out")"
[ -L "$out/loopa" ] && [ -L "$out/loopb" ] || fail "-o a loop replaced a link"
expect_no_spool "the refused runs"

if [ "$(id -u)" -eq 0 ]; then
    # Devices of the test's own: /dev/null's and /dev/full's numbers in the work folder.
    mknod "$out/null" c 1 3 && mknod "$out/full" c 1 7
    run -o "$out/null" "$WORK/tree"
    expect_rc 0 "-o a null device"
    [ -c "$out/null" ] || fail "-o replaced the null device: $(stat -c %F "$out/null")"
    run -o "$out/full" "$WORK/tree"
    expect_rc 1 "-o a full device"
    expect_err "ostrivel-print: Cannot write '$out/full': No space left on device" "-o a full device"
    [ -c "$out/full" ] || fail "-o replaced the full device: $(stat -c %F "$out/full")"
    expect_no_spool "-o a device"

    # Another user's file keeps its owner and mode, so its owner can still read it.
    echo "nobody's listing" >"$out/theirs.pdf"
    chown nobody:nogroup "$out/theirs.pdf"
    chmod 600 "$out/theirs.pdf"
    run -o "$out/theirs.pdf" "$WORK/tree"
    expect_rc 0 "-o another user's file"
    [ "$(stat -c '%U:%G %a' "$out/theirs.pdf")" = "nobody:nogroup 600" ] ||
        fail "-o changed the owner or mode to $(stat -c '%U:%G %a' "$out/theirs.pdf")"
    chmod 755 "$WORK" "$out"
    setpriv --reuid=nobody --regid=nogroup --clear-groups cat "$out/theirs.pdf" >"$WORK/as-nobody.pdf" ||
        fail "the owner of the replaced file can no longer read it"
    expect_listing "$WORK/as-nobody.pdf" "-o another user's file"

    # A disk that fills during the run: the page that cannot start says why, nothing is left.
    mkdir "$WORK/small"
    mktree "$WORK/large" --files 3000 --seed 6  # its pages alone fill the disk
    if mount -t tmpfs -o size=32k tmpfs "$WORK/small" 2>/dev/null; then
        trap 'umount "$WORK/small" 2>/dev/null; rm -rf "$WORK"' EXIT
        run -o "$WORK/small/listing.pdf" "$WORK/large"
        expect_rc 1 "-o onto a full disk"
        expect_err "ostrivel-print: Cannot start a new page: cannot write '$WORK/small/listing.pdf': No space left on device" \
            "-o onto a full disk"
        [ -z "$(entries_of "$WORK/small")" ] || fail "a full disk kept $(entries_of "$WORK/small")"
        # A smaller listing fills it only as the job ends.
        run -o "$WORK/small/listing.pdf" "$WORK/tree"
        expect_rc 1 "-o onto a disk that fills at the end"
        expect_err "ostrivel-print: The print job could not be written: cannot write '$WORK/small/listing.pdf': No space left on device" \
            "-o onto a disk that fills at the end"
        [ -z "$(entries_of "$WORK/small")" ] || fail "a full disk kept $(entries_of "$WORK/small")"
        umount "$WORK/small"
    else
        echo "cannot mount a tmpfs: the full-disk check is left out"
    fi
else
    echo "not root: the checks with devices, owners and a full disk are left out"
fi

finish
