#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the text of a printed listing against the tree it lists.

Usage: check_listing.py ROOT TEXT PAGES

TEXT is `pdftotext -layout` of a listing of ROOT made with the default settings except
--sort=size (every field, pattern *.*, subdirectories, ascending), under a locale with ","
"/" ":" for separators and TZ for the local time; PAGES is the PDF's page count.

The expected listing is worked out from the tree itself, in the order the program prints it:
the top directory, then its subdirectories depth first in name order (ICU's root collation, case
ignored, punctuation not ignored; equal names by their bytes; dot-directories are not walked); each directory's line, its files ordered by size (equal
sizes keep the file system's order), its subtotal; the total at the end. Every page starts with
its two heading lines. Each body line of the text must be the next expected line.

File rows are recognised by their size, date and attribute texts, and by the first characters of
their names where those are plain ASCII (a PDF font may lack the glyphs of other scripts).
"""

import os
import re
import stat
import sys
import time
import unicodedata

import icu

COLLATOR = icu.Collator.createInstance(icu.Locale.getRoot())
COLLATOR.setStrength(icu.Collator.SECONDARY)
COLLATOR.setAttribute(icu.UCollAttribute.ALTERNATE_HANDLING, icu.UCollAttributeValue.NON_IGNORABLE)


def number_text(value):
    return f"{value:,}"


def decode(raw):
    return raw.decode("utf-8", errors="replace")


def pattern_for(text):
    """A regular expression for `text` in which every non-ASCII run matches any run of characters
    and blanks are collapsed, as in a normalised line."""
    parts = []
    for run in re.findall(r"[\x20-\x7e]+|[^\x20-\x7e]+", text):
        if run.isascii():
            parts.append(re.escape(" ".join(run.split(" "))).replace(r"\ ", " +"))
        else:
            parts.append(".*?")
    return "".join(parts)


def normalise(line):
    # NFKC undoes the ligatures that text extraction reports ("\ufb01" for "fi").
    return " ".join(unicodedata.normalize("NFKC", line).split())


def date_text(mtime):
    t = time.localtime(mtime)
    hour = t.tm_hour % 12 or 12
    suffix = "am" if t.tm_hour < 12 else "pm"
    return f"{t.tm_mon:02d}/{t.tm_mday:02d}/{t.tm_year % 100:02d} {hour}:{t.tm_min:02d}{suffix}"


def attribute_text(name, mode):
    text = ""
    if not mode & stat.S_IWUSR:
        text += "R"
    if name.startswith(b"."):
        text += "H"
    if not (stat.S_ISREG(mode) or stat.S_ISDIR(mode)):
        text += "S"
    if stat.S_ISREG(mode):
        text += "A"
    return text


class Row:
    def __init__(self, directory, entry):
        self.name = entry.name
        try:
            info = os.stat(os.path.join(directory, entry.name))
        except OSError:
            info = os.lstat(os.path.join(directory, entry.name))
        self.size = info.st_size
        self.expected = [number_text(self.size), date_text(info.st_mtime)]
        self.attributes = attribute_text(entry.name, info.st_mode)
        text = decode(entry.name)
        self.prefix = text[:12] if text[:12].isascii() and text[:12].isprintable() else None

    def matches(self, line):
        tokens = f" {line} "
        if not all(f" {token} " in tokens for token in self.expected):
            return False
        if self.attributes and not line.endswith(" " + self.attributes):
            return False
        return self.prefix is None or normalise(self.prefix) in line

    def __str__(self):
        return f"row of {decode(self.name)!r}: {self.expected} {self.attributes!r}"


def listing(root):
    """The expected body: (kind, text or Row, search path) in printing order."""
    items = []
    totals = [0, 0]

    def get_files(directory, search_path, shown):
        entries = list(os.scandir(directory))
        rows = [Row(directory, e) for e in entries if not e.is_dir()]
        rows.sort(key=lambda r: r.size)
        # A directory without any entry may give no directory line, as when nothing matched.
        items.append(("dir" if entries else "dir?", shown, search_path))
        items.extend(("row", row, search_path) for row in rows)
        count, size = len(rows), sum(r.size for r in rows)
        items.append(("sub", f"{number_text(count)} files; {number_text(size)} bytes", search_path))
        totals[0] += count
        totals[1] += size
        return entries

    def get_dirs(directory, shown, entries):
        by_name = sorted(entries, key=lambda e: (COLLATOR.getSortKey(decode(e.name)), e.name))
        for entry in by_name:
            if entry.is_dir() and not entry.is_symlink() and not entry.name.startswith(b"."):
                path = os.path.join(directory, entry.name)
                sub_shown = shown.rstrip("/") + "/" + decode(entry.name)
                sub_entries = get_files(path, sub_shown + "/*.*", sub_shown)
                get_dirs(path, sub_shown, sub_entries)

    top = os.fsencode(root)
    shown = decode(top)
    get_dirs(top, shown, get_files(top, shown.rstrip("/") + "/*.*", shown))
    total = f"Total: {number_text(totals[0])} files; {number_text(totals[1])} bytes"
    items.append(("total", total, None))
    return items


def pages_of(text):
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [[normalise(line) for line in page.splitlines() if line.strip()] for page in pages]


def check(root, text, page_count):
    errors = []
    pages = pages_of(text)
    if len(pages) != page_count:
        errors.append(f"the text has {len(pages)} pages, the PDF {page_count}")
    heading2 = re.compile(r"Page (\d+) \d\d/\d\d/\d\d \d{1,2}:\d\d[ap]m Sorted by Size$")
    body = []  # (page number, line)
    headings = []
    for number, lines in enumerate(pages, start=1):
        if len(lines) < 2 or not lines[0].startswith("Directory of "):
            errors.append(f"page {number} does not start with 'Directory of ': {lines[:1]}")
            continue
        match = heading2.match(lines[1])
        if not match or int(match.group(1)) != number:
            errors.append(f"page {number}'s second heading line reads {lines[1]!r}")
        headings.append(lines[0][len("Directory of "):])
        body.extend((number, line) for line in lines[2:])

    items = listing(root)
    position = 0
    first_path_on_page = {}
    last_path_on_page = {}
    for kind, expected, search_path in items:
        if position >= len(body):
            errors.append(f"the text ends before the {kind} line {expected}")
            break
        page, line = body[position]
        if kind == "row":
            ok = expected.matches(line)
        elif kind in ("dir", "dir?"):
            ok = re.fullmatch(pattern_for(expected), line) is not None
            if not ok and kind == "dir?":
                continue
        else:
            ok = line == expected
        if not ok:
            errors.append(f"page {page}: expected the {kind} line {expected}, found {line!r}")
            break
        first_path_on_page.setdefault(page, search_path)
        last_path_on_page[page] = search_path
        position += 1
    else:
        if position < len(body):
            errors.append(f"unexpected lines after the total: {[l for _, l in body[position:]]}")

    top = decode(os.fsencode(root)).rstrip("/") + "/*.*"
    # The heading of a page names the directory being printed on it (or the top one).
    for number, shown in enumerate(headings if not errors else [], start=1):
        allowed = {top, first_path_on_page.get(number), last_path_on_page.get(number - 1)}
        if not any(p and re.fullmatch(pattern_for(p), shown) for p in allowed):
            errors.append(f"page {number}'s heading names {shown!r}")
    rows = sum(1 for kind, _, _ in items if kind == "row")
    dirs = sum(1 for kind, _, _ in items if kind.startswith("dir"))
    return errors, rows, dirs, len(pages)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, text_file, page_count = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    with open(text_file, encoding="utf-8", errors="replace") as f:
        text = f.read()
    errors, rows, dirs, pages = check(root, text, page_count)
    for error in errors[:20]:
        print("listing:", error, file=sys.stderr)
    if errors:
        sys.exit(1)
    print(f"listing holds {dirs} directories and {rows} rows in order on {pages} pages")


if __name__ == "__main__":
    main()
