#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every page of a PDF puts its ink inside an imageable area.

Usage: check_ink.py PDF WIDTH HEIGHT LLX LLY URX URY

Every page must be WIDTH by HEIGHT points and hold ink, all of it inside LLX..URX and LLY..URY,
in points from the page's bottom-left corner as a PPD gives its imageable area. The pages are
drawn by `pdftoppm -gray` at 72 pixels an inch, one pixel a point; a pixel darker than mid-grey
is ink, and half a point of smoothing at the area's edges is allowed.
"""

import subprocess
import sys

DARK = bytes(1 if value < 128 else 0 for value in range(256))


def grey_pages(pdf):
    """[(width, height, pixels)] of the pages as pdftoppm draws them in PGM."""
    out = subprocess.run(["pdftoppm", "-gray", "-r", "72", pdf], capture_output=True,
                         check=True).stdout
    pages, at = [], 0
    while at < len(out):
        fields = []
        while len(fields) < 4:
            while out[at:at + 1].isspace():
                at += 1
            end = at
            while not out[end:end + 1].isspace():
                end += 1
            fields.append(out[at:end])
            at = end
        at += 1  # the one blank after the maximum value
        width, height = int(fields[1]), int(fields[2])
        pages.append((width, height, out[at:at + width * height]))
        at += width * height
    return pages


def ink_box(width, height, pixels):
    """The box of the page's ink in pixels from the top-left (x0, y0, x1, y1), or None."""
    box = None
    for y in range(height):
        row = pixels[y * width:(y + 1) * width].translate(DARK)
        first = row.find(1)
        if first < 0:
            continue
        last = row.rfind(1) + 1
        if box is None:
            box = [first, y, last, y + 1]
        box = [min(box[0], first), box[1], max(box[2], last), y + 1]
    return box


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    pdf = sys.argv[1]
    width, height, llx, lly, urx, ury = (float(a) for a in sys.argv[2:8])
    # The area in pixels from the top-left.
    left, top, right, bottom = llx, height - ury, urx, height - lly
    errors = []
    pages = grey_pages(pdf)
    for number, (w, h, pixels) in enumerate(pages, start=1):
        if abs(w - width) > 1 or abs(h - height) > 1:
            errors.append(f"page {number} is {w} x {h} points")
            continue
        box = ink_box(w, h, pixels)
        if box is None:
            errors.append(f"page {number} holds no ink")
        elif (box[0] < left - 0.5 or box[1] < top - 0.5 or box[2] > right + 0.5 or
              box[3] > bottom + 0.5):
            errors.append(f"page {number}: ink from {box[0]},{box[1]} to {box[2]},{box[3]} "
                          f"(from the top-left) passes the area {left:g},{top:g} to "
                          f"{right:g},{bottom:g}")
    if not pages:
        errors.append("no pages")
    for error in errors[:20]:
        print(f"ink: {pdf}: {error}", file=sys.stderr)
    if errors:
        sys.exit(1)
    print(f"{len(pages)} pages inked inside {llx:g} {lly:g} {urx:g} {ury:g}")


if __name__ == "__main__":
    main()
