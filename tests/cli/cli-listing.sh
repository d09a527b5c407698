#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `ostrivel-print -o out.pdf DIR` on a tree of a few hundred files: the PDF's text holds every page
# heading, directory line, file row, subtotal and the total, in the order of the listing.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
# The checker orders directories with ICU's collation, as the program does (python3-icu).
PYTHON=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import icu" 2>/dev/null; then
        PYTHON=$candidate
        break
    fi
done
[ -n "$PYTHON" ] || { echo "needs python3-icu"; exit 77; }

mktree "$WORK/tree" --files 400 --seed 5
run -o "$WORK/out.pdf" --sort=size "$WORK/tree"
expect_rc 0 "listing of the tree"
[ -s "$WORK/out.pdf" ] || { fail "no PDF was written"; finish; }
pages=$(pdf_pages "$WORK/out.pdf")
[ "${pages:-0}" -ge 3 ] || fail "only ${pages:-0} pages for 400 files"
pdftotext -layout "$WORK/out.pdf" "$WORK/out.txt"
"$PYTHON" "$HERE/check_listing.py" "$WORK/tree" "$WORK/out.txt" "$pages" || {
    cp "$WORK/out.txt" "${TMPDIR:-/tmp}/ostrivel-cli-listing-failed.txt"
    fail "the listing's text does not match the tree (kept in ${TMPDIR:-/tmp}/ostrivel-cli-listing-failed.txt)"
}
# A directory named in bytes that are not UTF-8 is listed, its name shown with U+FFFD.
odd=$WORK/$'caf\xe9'
mkdir "$odd" && truncate -s 4321 "$odd/menu.txt"
run -o "$WORK/odd.pdf" "$odd"
expect_rc 0 "listing of a directory whose name is not UTF-8"
if [ -s "$WORK/odd.pdf" ]; then
    pdftotext -layout "$WORK/odd.pdf" "$WORK/odd.txt"
    grep -qF "caf"$'\xef\xbf\xbd'"/*.*" "$WORK/odd.txt" || fail "the heading does not show the name with U+FFFD"
    grep -qE 'menu\.txt +4,321' "$WORK/odd.txt" || fail "the file of that directory is not listed"
fi
finish
