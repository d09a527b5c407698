#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One tree printed on Letter, A4, landscape A4, A5, Legal and landscape Letter with --paper and
# --landscape: each PDF has the sheet asked for, every word inside it, and the same rows,
# subtotals and total as on Letter.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }

mktree "$WORK/tree" --files 300 --seed 11
# Each sheet: its options, then the page size pdfinfo reports in points.
sheets=(
    "--paper=Letter|612 x 792"
    "--paper=a4|595 x 842"
    "--paper=A4 --landscape|842 x 595"
    "--paper=A5|420 x 595"
    "--paper=LEGAL|612 x 1008"
    "--paper=Letter --landscape|792 x 612"
)
pdfs=()
for sheet in "${sheets[@]}"; do
    options=${sheet%%|*}
    size=${sheet#*|}
    pdf="$WORK/sheet-${#pdfs[@]}.pdf"
    # shellcheck disable=SC2086  # the options are meant to be split
    run -o "$pdf" $options --font="Liberation Sans" --size=12 "$WORK/tree"
    expect_rc 0 "listing with $options"
    pdfinfo "$pdf" 2>/dev/null | grep "^Page size: *$size pts" >/dev/null ||
        fail "$options: $(pdfinfo "$pdf" 2>/dev/null | grep '^Page size')"
    pdfs+=("$pdf")
done
python3 "$HERE/check_sheets.py" "${pdfs[@]}" || fail "the sheets do not hold the same listing"
# Legal holds more lines a page than Letter, its pages running an inch above its bottom.
[ "$(pdf_pages "${pdfs[4]}")" -lt "$(pdf_pages "${pdfs[0]}")" ] ||
    fail "Legal has $(pdf_pages "${pdfs[4]}") pages, Letter $(pdf_pages "${pdfs[0]}")"
# Landscape A4 holds fewer lines a page than upright A4.
[ "$(pdf_pages "${pdfs[2]}")" -gt "$(pdf_pages "${pdfs[1]}")" ] ||
    fail "landscape A4 has $(pdf_pages "${pdfs[2]}") pages, upright A4 $(pdf_pages "${pdfs[1]}")"
finish
