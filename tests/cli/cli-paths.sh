#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File names are bytes: -o and --pattern keep every byte of their argument, as the directory
# operand does, so names that are not UTF-8 are written and found exactly as given.
source "$(dirname "$0")/lib.sh"

mkdir "$WORK/tree" "$WORK/tree/"$'sub\xff' "$WORK/dest"
truncate -s 1234 "$WORK/tree/"$'caf\xe9.txt'
truncate -s 99 "$WORK/tree/"$'sub\xff/deep.txt'
cd "$WORK/dest" || exit 1

# is_pdf FILE WHAT: FILE is a complete PDF.
is_pdf() {
    [ -n "$(pdf_pages "$1")" ] || fail "$2: '$1' is not a complete PDF"
}

# Each case: the -o argument, then the one file the dest folder must then hold (as printf %b
# escapes, so the bytes that are not UTF-8 can be written down).
cases=(
    "out-\xff.pdf|out-\xff.pdf"
    "d\xfe/out.pdf|d\xfe/out.pdf"
    "$WORK/dest/abs-\xfd.pdf|abs-\xfd.pdf"
    "./e\xfc/../e\xfc/x.pdf|e\xfc/x.pdf"
    "\xef\xbb\xbfout.pdf|\xef\xbb\xbfout.pdf"
    "o\xef\xbb\xbfut.pdf|o\xef\xbb\xbfut.pdf"
    "out.pdf\xef\xbb\xbf|out.pdf\xef\xbb\xbf"
    "\xef\xbb\xbf\xff.pdf|\xef\xbb\xbf\xff.pdf"
)
for case in "${cases[@]}"; do
    rm -rf "${WORK:?}/dest" && mkdir -p "$WORK/dest/"$'d\xfe' "$WORK/dest/"$'e\xfc' && cd "$WORK/dest"
    output=$(printf '%b' "${case%%|*}")
    expected=$(printf '%b' "${case#*|}")
    run -o "$output" "$WORK/tree"
    expect_rc 0 "-o ${case%%|*}"
    written=$(find . -type f -printf '%P\n')
    [ "$written" = "$expected" ] ||
        fail "-o ${case%%|*}: wrote $(printf '%q ' "$written"), expected $(printf '%q' "$expected")"
    is_pdf "$expected" "-o ${case%%|*}"
done

# A byte-order mark is part of a name wherever it stands: the file without it is another one.
rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest" && cd "$WORK/dest"
echo old >out.pdf
run -o $'out\xef\xbb\xbf.pdf' "$WORK/tree"
expect_rc 0 "-o with a byte-order mark"
[ "$(cat out.pdf)" = old ] || fail "-o out<U+FEFF>.pdf replaced out.pdf"
is_pdf $'out\xef\xbb\xbf.pdf' "-o with a byte-order mark"
mkdir -p "$WORK/marks/ab" "$WORK/marks/"$'a\xef\xbb\xbfb' "$WORK/marks/"$'\xef\xbb\xbfab'
touch "$WORK/marks/ab/plain.txt" "$WORK/marks/"$'a\xef\xbb\xbfb/middle.txt' \
    "$WORK/marks/"$'\xef\xbb\xbfab/start.txt'
for dir in $'a\xef\xbb\xbfb|middle.txt' $'\xef\xbb\xbfab|start.txt'; do
    run -o marks.pdf "$WORK/marks/${dir%%|*}"
    expect_rc 0 "a directory with a byte-order mark"
    if command -v pdftotext >/dev/null; then
        pdftotext marks.pdf - 2>/dev/null | grep -F "${dir#*|}" >/dev/null ||
            fail "the directory $(printf %q "${dir%%|*}") is not the one listed"
        pdftotext marks.pdf - 2>/dev/null | grep -F plain.txt >/dev/null &&
            fail "the directory $(printf %q "${dir%%|*}") was taken for 'ab'"
    fi
done

# A symbolic link stays a link, whether its target (not UTF-8) exists yet or not.
rm -rf "${WORK:?}/dest" && mkdir "$WORK/dest" && cd "$WORK/dest"
ln -s $'target\xfb.pdf' "$WORK/dest/link.pdf"
run -o link.pdf "$WORK/tree"
expect_rc 0 "-o through a dangling link"
[ -L link.pdf ] || fail "the dangling link was replaced"
is_pdf $'target\xfb.pdf' "-o through a dangling link"
run -o link.pdf --no-subdirs "$WORK/tree"
expect_rc 0 "-o through a link"
[ -L link.pdf ] || fail "the link was replaced"
is_pdf $'target\xfb.pdf' "-o through a link"

# A folder that does not exist is named in the message, its odd byte shown as U+FFFD.
run -o $'missing\xfa/out.pdf' "$WORK/tree"
expect_rc 1 "-o into a missing folder"
expect_err "cannot write 'missing"$'\xef\xbf\xbd'"/out.pdf': No such file or directory" \
    "-o into a missing folder"

# --pattern: a directory part opens by its bytes; a name part matches a name's odd bytes.
if command -v pdftotext >/dev/null; then
    run -o pattern.pdf --pattern=$'sub\xff/*.txt' --no-subdirs "$WORK/tree"
    expect_rc 0 "--pattern with a directory that is not UTF-8"
    pdftotext -layout pattern.pdf pattern.txt 2>/dev/null
    grep -qE 'deep\.txt +99' pattern.txt || fail "--pattern sub\\xff/*.txt does not list deep.txt"
    grep -qF "sub"$'\xef\xbf\xbd'"/*.txt" pattern.txt || fail "--pattern's directory is not shown with U+FFFD"

    run -o name.pdf --pattern=$'caf\xe9.txt' "$WORK/tree"
    expect_rc 0 "--pattern with a name that is not UTF-8"
    pdftotext -layout name.pdf name.txt 2>/dev/null
    grep -qE "caf"$'\xef\xbf\xbd'"\.txt +1,234" name.txt || fail "--pattern caf\\xe9.txt does not list its file"
    grep -qF "deep.txt" name.txt && fail "--pattern caf\\xe9.txt lists deep.txt"

    # A byte-order mark in the pattern matches only the names that hold it.
    touch "$WORK/marks/ab/"$'x\xef\xbb\xbf.txt' "$WORK/marks/ab/x.txt"
    run -o mark.pdf --pattern=$'x\xef\xbb\xbf.txt' "$WORK/marks/ab"
    expect_rc 0 "--pattern with a byte-order mark"
    pdftotext -layout mark.pdf mark.txt 2>/dev/null
    grep -qE '^1 files?; ' mark.txt || fail "--pattern x<U+FEFF>.txt did not match exactly one file"
fi
finish
