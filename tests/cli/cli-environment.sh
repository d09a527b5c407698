#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print in the environments it meets: any Qt platform variable without a display, no
# XDG_RUNTIME_DIR (no folder is made for it), a TMPDIR that is missing or no folder (named in the
# message), and a reader of standard output that goes away (a quiet end by SIGPIPE, nothing left).
source "$(dirname "$0")/lib.sh"

mktree "$WORK/tree" --files 2000 --seed 5
mkdir "$WORK/spool"

# No display platform is ever loaded: no platform variable can abort the run, nothing is said
# on standard error, and no runtime folder appears in TMPDIR.
for platform in xcb "wayland;xcb" wayland offscreen no-such-platform ""; do
    rm -rf "${WORK:?}/spool"/* "$WORK/spool"/.[!.]* 2>/dev/null
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QT_QPA_PLATFORM="$platform" \
        TMPDIR="$WORK/spool" "$CLI" -o "$WORK/listing.pdf" "$WORK/tree" >"$WORK/out" 2>"$WORK/err" </dev/null
    RC=$?
    expect_rc 0 "QT_QPA_PLATFORM='$platform' without a display"
    [ ! -s "$WORK/err" ] || fail "QT_QPA_PLATFORM='$platform': stderr reads $(cat "$WORK/err")"
    [ -z "$(entries_of "$WORK/spool")" ] ||
        fail "QT_QPA_PLATFORM='$platform': TMPDIR holds $(entries_of "$WORK/spool")"
    [ -n "$(pdf_pages "$WORK/listing.pdf")" ] || fail "QT_QPA_PLATFORM='$platform': no listing"
done

# A TMPDIR that cannot hold the job is named, for the destinations that need it.
touch "$WORK/plain-file"
mkfifo "$WORK/fifo"
while IFS='|' read -r what tmpdir reason; do
    for destination in "-o -" "-o $WORK/fifo"; do
        TMPDIR=$tmpdir run $destination "$WORK/tree"
        expect_rc 1 "TMPDIR $what, $destination"
        expect_err "ostrivel-print: cannot make a temporary file in '$tmpdir': $reason" \
            "TMPDIR $what, $destination"
        [ ! -s "$WORK/out" ] || fail "TMPDIR $what, $destination: something was printed"
    done
done <<CASES
that is missing|$WORK/no-such-folder|No such file or directory
that is a file|$WORK/plain-file|Not a directory
CASES

# A reader that goes away: the run ends at once, quietly, by SIGPIPE (141 in the shell), and
# leaves no temporary file.
export TMPDIR=$WORK/spool
# Also where the program starts with SIGPIPE ignored (as some shells and services start it).
for ignored in no yes; do
    for bytes in 0 100 100000; do
        what="a reader gone after $bytes bytes (SIGPIPE ignored: $ignored)"
        (
            [ "$ignored" = no ] || trap '' PIPE
            "$CLI" -o - "$WORK/tree" 2>"$WORK/err" </dev/null | head -c "$bytes" >/dev/null
            exit "${PIPESTATUS[0]}"
        )
        RC=$?
        expect_rc 141 "$what"
        [ ! -s "$WORK/err" ] || fail "$what: stderr reads $(cat "$WORK/err")"
        [ -z "$(entries_of "$WORK/spool")" ] || fail "$what left $(entries_of "$WORK/spool")"
    done
done
# The same for a FIFO whose reader closes it.
head -c 50 "$WORK/fifo" >/dev/null &
reader=$!
run -o "$WORK/fifo" "$WORK/tree"
wait "$reader"
expect_rc 141 "a FIFO's reader gone"
[ ! -s "$WORK/err" ] || fail "a FIFO's reader gone: stderr reads $(cat "$WORK/err")"
[ -z "$(entries_of "$WORK/spool")" ] || fail "a FIFO's reader gone left $(entries_of "$WORK/spool")"

finish
