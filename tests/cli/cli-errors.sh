#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print's failures: an output file that cannot be written is refused with the system's
# reason and leaves nothing; unreadable directories are listed, counted and end with exit code 2.
source "$(dirname "$0")/lib.sh"

mktree "$WORK/tree" --files 60 --seed 3 --max-depth 2

run -o "$WORK/missing/out.pdf" "$WORK/tree"
expect_rc 1 "-o into a missing folder"
expect_err "ostrivel-print: cannot write '$WORK/missing/out.pdf': No such file or directory" \
    "-o into a missing folder"
mkdir "$WORK/folder"
run -o "$WORK/folder" "$WORK/tree"
expect_rc 1 "-o onto a folder"
expect_err "Is a directory" "-o onto a folder"
[ -z "$(entries_of "$WORK/folder")" ] || fail "-o onto a folder left $(entries_of "$WORK/folder")"

# An earlier listing stays as it was when a new run fails.
echo "earlier listing" >"$WORK/keep.pdf"
run -o "$WORK/keep.pdf" --font=NoSuchFamilyAnywhere "$WORK/tree"
expect_rc 1 "a refused run over an existing file"
[ "$(cat "$WORK/keep.pdf")" = "earlier listing" ] || fail "a refused run changed keep.pdf"

# Root reads every directory, so these run as nobody.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    mkdir -m 755 "$WORK/shared" "$WORK/shared/tree"
    mkdir -m 777 "$WORK/shared/tmp"
    as_nobody() {
        env -u XDG_RUNTIME_DIR TMPDIR="$WORK/shared/tmp" \
            setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    }
    mkdir -m 777 "$WORK/shared/out"
    mkdir -m 755 "$WORK/shared/tree/open"
    mkdir -m 700 "$WORK/shared/tree/closed" "$WORK/shared/tree/open/sealed"
    touch "$WORK/shared/tree/a.txt" "$WORK/shared/tree/open/b.txt"
    as_nobody "$CLI" -o "$WORK/shared/out/listing.pdf" "$WORK/shared/tree" \
        >"$WORK/out" 2>"$WORK/err" </dev/null
    RC=$?
    expect_rc 2 "unreadable directories"
    expect_err "ostrivel-print: 2 directories could not be read" "unreadable directories"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "the summary is not one line: $(cat "$WORK/err")"
    if [ -s "$WORK/shared/out/listing.pdf" ]; then
        pdftotext -layout "$WORK/shared/out/listing.pdf" "$WORK/listing.txt"
        for dir in "$WORK/shared/tree/closed" "$WORK/shared/tree/open/sealed"; do
            grep -A1 -xF "$dir" "$WORK/listing.txt" | grep "Cannot read this directory: Permission denied" >/dev/null ||
                fail "the listing does not say why $dir cannot be read"
        done
    else
        fail "no listing was written despite unreadable directories"
    fi

    # A folder nobody may read but not search: its files keep their rows, with "?" for what
    # cannot be looked up, and count for exit code 2.
    mkdir -m 755 "$WORK/shared/peek" "$WORK/shared/peek/noexec"
    printf 12345 >"$WORK/shared/peek/ok.txt"
    touch "$WORK/shared/peek/noexec/x.txt" "$WORK/shared/peek/noexec/y.txt"
    chmod 744 "$WORK/shared/peek/noexec"
    as_nobody "$CLI" -o "$WORK/shared/out/peek.pdf" "$WORK/shared/peek" \
        >"$WORK/out" 2>"$WORK/err" </dev/null
    RC=$?
    expect_rc 2 "files whose details cannot be read"
    expect_err "ostrivel-print: the details of 2 files could not be read, the first in: $WORK/shared/peek/noexec (Permission denied)" \
        "files whose details cannot be read"
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "the summary is not one line: $(cat "$WORK/err")"
    if [ -s "$WORK/shared/out/peek.pdf" ]; then
        pdftotext -layout "$WORK/shared/out/peek.pdf" "$WORK/peek.txt"
        for name in x y; do
            grep -qE "^ *$name\.txt +\? +\? +A\$" "$WORK/peek.txt" ||
                fail "the row of $name.txt does not show '?' for its size and date"
        done
        grep -A1 -F "Cannot read the details of 2 files: Permission denied" "$WORK/peek.txt" |
            grep -qE "2 files; +0 bytes" || fail "the unread files lack their line or subtotal"
        grep -qE "Total: 3 files; +5 bytes" "$WORK/peek.txt" || fail "the total is not 3 files, 5 bytes"
    else
        fail "no listing was written despite files without details"
    fi

    # A folder nobody may write to: the reason is the system's.
    as_nobody "$CLI" -o "$WORK/shared/tree/listing.pdf" "$WORK/shared/tree/open" \
        >"$WORK/out" 2>"$WORK/err" </dev/null
    RC=$?
    expect_rc 1 "-o into a folder without write permission"
    expect_err "Permission denied" "-o into a folder without write permission"
else
    echo "not root: the checks of permissions are left out"
fi

finish
