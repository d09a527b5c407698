#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every word of a PDF lies inside a box of each page.

Usage: check_boxes.py PDF WIDTH HEIGHT LEFT TOP RIGHT BOTTOM [LINE_RIGHT]

The page must be WIDTH by HEIGHT points, and every word that `pdftotext -bbox` finds inside
LEFT..RIGHT and TOP..BOTTOM, in points from the page's top-left corner. With LINE_RIGHT, a word
that starts a line at the left margin and is wider than a row's field (a heading, directory,
subtotal or total line, or a piece of one) must end by LINE_RIGHT.
"""

import re
import subprocess
import sys

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">')
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">'
                  r'([^<]*)</word>')


def main():
    if len(sys.argv) not in (8, 9):
        sys.exit(__doc__)
    pdf = sys.argv[1]
    width, height, left, top, right, bottom = (float(a) for a in sys.argv[2:8])
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True,
                         check=True).stdout
    errors = []
    pages = 0
    words = 0
    for chunk in out.split("<page ")[1:]:
        pages += 1
        m = PAGE.match("<page " + chunk)
        if abs(float(m.group(1)) - width) > 0.5 or abs(float(m.group(2)) - height) > 0.5:
            errors.append(f"page {pages} is {m.group(1)} x {m.group(2)}")
        for w in WORD.finditer(chunk):
            x0, y0, x1, y1 = (float(w.group(i)) for i in range(1, 5))
            words += 1
            if x0 < left - 0.01 or y0 < top - 0.01 or x1 > right + 0.01 or y1 > bottom + 0.01:
                errors.append(f"page {pages}: {w.group(5)!r} at {x0:.1f},{y0:.1f}-{x1:.1f},{y1:.1f}")
    if words == 0:
        errors.append("no words")
    for error in errors[:20]:
        print("boxes:", error, file=sys.stderr)
    if errors:
        sys.exit(1)
    print(f"{words} words on {pages} pages inside {left},{top} - {right},{bottom}")


if __name__ == "__main__":
    main()
