#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that listings of one tree printed on different sheets say the same.

Usage: check_sheets.py REFERENCE.pdf OTHER.pdf...

Each PDF is read with `pdftotext -bbox`. Its words are grouped into lines by page and height,
and every word must lie inside its page. The headings are set aside (a heading's first line may
go on over several lines, up to the one that starts with "Page "); of the body, the rows are
compared by their short name, size, date, time and attributes (the long name is cut to the room
the sheet gives it; a row too wide for a narrow sheet goes on in a second line), and the
subtotals and the total word for word, in order. A row or other line
that a sheet loses, adds or reorders, or a word outside a sheet, is an error.
"""

import html
import re
import subprocess
import sys

WORD = re.compile(
    r'<page width="([\d.]+)" height="([\d.]+)">|'
    r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>')
SIZE = re.compile(r"^\d{1,3}(,\d{3})*$")
DATE = re.compile(r"^\d\d/\d\d/\d\d$")
TIME = re.compile(r"^\d{1,2}:\d\d[ap]m$")
ATTRIBUTES = re.compile(r"^R?H?S?A?$")


def pages_of(pdf):
    """[(width, height, [words of the page: (xMin, yMin, xMax, yMax, text)])]."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    pages = []
    for m in WORD.finditer(out):
        if m.group(1):
            pages.append((float(m.group(1)), float(m.group(2)), []))
        else:
            box = tuple(float(m.group(i)) for i in range(3, 7))
            pages[-1][2].append(box + (html.unescape(m.group(7)),))
    return pages


def lines_of(words):
    """The words of a page as lines, top to bottom, each left to right."""
    lines = {}
    for word in words:
        lines.setdefault(round(word[1] * 2), []).append(word)
    return [[w[4] for w in sorted(line)] for _, line in sorted(lines.items())]


def body_of(pdf, errors):
    """The body lines of a listing, headings left out, words outside a sheet reported."""
    body = []
    for number, (width, height, words) in enumerate(pages_of(pdf), start=1):
        for x_min, y_min, x_max, y_max, text in words:
            if x_min < 0 or y_min < 0 or x_max > width + 0.5 or y_max > height + 0.5:
                errors.append(f"{pdf} page {number}: {text!r} lies outside the sheet")
        lines = lines_of(words)
        if not lines or lines[0][0] != "Directory":
            errors.append(f"{pdf} page {number} does not start with its heading")
            continue
        heading_end = next((i for i, line in enumerate(lines) if line[0] == "Page"), None)
        if heading_end is None:
            errors.append(f"{pdf} page {number} has no heading line with its page number")
            continue
        body.extend(lines[heading_end + 1:])
    return body


def record_of(line):
    """What a line says whatever the sheet: a row by its fields, other lines word for word."""
    for at in range(len(line) - 3, 0, -1):
        if SIZE.match(line[at]) and DATE.match(line[at + 1]) and TIME.match(line[at + 2]):
            rest = line[at + 3:]
            if len(rest) <= 1 and all(ATTRIBUTES.match(word) for word in rest):
                return ("row", line[0], line[at], line[at + 1], line[at + 2], "".join(rest))
    if "files;" in line:
        return ("count",) + tuple(line)
    return None


def records_of(pdf, errors):
    """The records of the body; a row too wide for its sheet goes on in the next line."""
    lines = body_of(pdf, errors)
    records = []
    at = 0
    while at < len(lines):
        record = record_of(lines[at])
        if record is None and at + 1 < len(lines) and SIZE.match(lines[at + 1][0]):
            joined = record_of(lines[at] + lines[at + 1])
            if joined is not None and joined[0] == "row":
                record = joined
                at += 1
        if record:
            records.append(record)
        at += 1
    return records


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    errors = []
    reference = records_of(sys.argv[1], errors)
    rows = sum(1 for r in reference if r[0] == "row")
    counts = sum(1 for r in reference if r[0] == "count")
    if rows == 0 or counts == 0:
        errors.append(f"{sys.argv[1]} holds {rows} rows and {counts} subtotal or total lines")
    for pdf in sys.argv[2:]:
        other = records_of(pdf, errors)
        if other != reference:
            at = next((i for i, (a, b) in enumerate(zip(reference, other)) if a != b),
                      min(len(reference), len(other)))
            errors.append(f"{pdf} differs from {sys.argv[1]} at record {at}: "
                          f"{other[at] if at < len(other) else 'its end'} instead of "
                          f"{reference[at] if at < len(reference) else 'the end'}")
    for error in errors[:20]:
        print("sheets:", error, file=sys.stderr)
    if errors:
        sys.exit(1)
    print(f"{len(sys.argv) - 1} listings hold the same {rows} rows and {counts} counts")


if __name__ == "__main__":
    main()
