#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The listing's export formats against each other and against the PDF, on one fixture tree.

Usage: check_exports.py make TREE
       check_exports.py check TREE OUT

`make` builds the tree: a name with a comma, a quote and a line break, one with a line break
alone, a name that is not UTF-8
(and a directory too), a sparse file with a 13-digit size, a name with markup, CJK and combining
names, a directory where nothing matches, and two directories that the checked run (as a user
other than their owner) cannot fully read: one it may not read at all, one it may read but not
search, so its files have no details.

`check` reads OUT/listing.{json,csv,txt,html} with real parsers (json, csv, html5lib in strict
mode) and OUT/listing.pdf.txt (pdftotext -layout of the PDF made with the same options), and
checks that all of them hold the same directories, rows, reasons, subtotals and total, in the
same order; that the names are the exact names (the _base64 fields give back the bytes); that
the HTML has no parse error, no external resource, no element from a name, and a table of
contents that links to every directory at its depth; that the text's columns line up by display
width.
"""

import base64
import csv
import io
import json
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

COMMA_QUOTE_BREAK = b'a, "quoted"\nline.txt'
BREAK_ONLY = b"two\nlines.txt"
NOT_UTF8 = b"bad\xffname.txt"
MARKUP = b"<img src=x onerror=alert(1)>.html"
CJK = "漢字ファイル.txt".encode()
COMBINING = "cafe\u0301 noir.txt".encode()
SPARSE = 1234567890123
NOT_UTF8_DIR = b"dir\xfe"
SPECIAL = [COMMA_QUOTE_BREAK, BREAK_ONLY, NOT_UTF8, MARKUP, CJK, COMBINING, b"sparse.bin"]

problems = []


def problem(text):
    problems.append(text)


def make(tree):
    tree = os.fsencode(tree)
    os.makedirs(tree)
    for name, data in [(COMMA_QUOTE_BREAK, b"12345"), (BREAK_ONLY, b"22"), (NOT_UTF8, b"x"), (MARKUP, b"<b>"),
                       (CJK, b"kanji"), (COMBINING, b"cafe")]:
        with open(os.path.join(tree, name), "wb") as f:
            f.write(data)
    with open(os.path.join(tree, b"sparse.bin"), "wb") as f:
        f.truncate(SPARSE)
    for sub in [b"closed", b"peek", b"nothing/inner", NOT_UTF8_DIR]:
        os.makedirs(os.path.join(tree, sub))
    for name in [b"closed/hidden.txt", b"peek/one.txt", b"peek/two.txt",
                 NOT_UTF8_DIR + b"/inside.txt"]:
        with open(os.path.join(tree, name), "wb") as f:
            f.write(b"abc")
    os.chmod(os.path.join(tree, b"closed"), 0o700)
    os.chmod(os.path.join(tree, b"peek"), 0o744)


# Unicode's default-ignorable code points (DerivedCoreProperties.txt), which draw as nothing.
IGNORABLE = [(0x00AD, 0x00AD), (0x034F, 0x034F), (0x061C, 0x061C), (0x115F, 0x1160),
             (0x17B4, 0x17B5), (0x180B, 0x180F), (0x200B, 0x200F), (0x202A, 0x202E),
             (0x2060, 0x206F), (0x3164, 0x3164), (0xFE00, 0xFE0F), (0xFEFF, 0xFEFF),
             (0xFFA0, 0xFFA0), (0xFFF0, 0xFFF8), (0x1BCA0, 0x1BCA3), (0x1D173, 0x1D17A),
             (0xE0000, 0xE0FFF)]


# What the printout and the human formats show of a name: what would hide or reorder text as
# U+FFFD, the rest in composed form (NFC).
def shown(text):
    out = []
    for c in text:
        o = ord(c)
        if (o < 0x20 or 0x7f <= o < 0xa0 or c in "\u2028\u2029"
                or 0x2066 <= o <= 0x2069 or 0xd800 <= o <= 0xdfff
                or any(low <= o <= high for low, high in IGNORABLE)):
            out.append("\ufffd")
        else:
            out.append(c)
    return unicodedata.normalize("NFC", "".join(out))


def width(text):
    total = 0
    for c in text:
        if unicodedata.category(c) in ("Mn", "Me", "Cf") or c == "\u200b":
            continue
        total += 2 if unicodedata.east_asian_width(c) in ("W", "F") else 1
    return total


def grouped(value):
    return f"{value:,}"


def shown_date(iso):
    if iso is None:
        return "?"
    m = re.match(r"\d{2}(\d\d)-(\d\d)-(\d\d)T(\d\d):(\d\d):00[+-]\d\d:\d\d$", iso)
    if not m:
        problem(f"the time {iso!r} is not ISO 8601 with an offset")
        return "?"
    yy, mm, dd, hh, mi = m.groups()
    h = int(hh)
    return f"{mm}/{dd}/{yy}  {12 if h % 12 == 0 else h % 12}:{mi}{'am' if h < 12 else 'pm'}"


def counts_text(counts):
    return f"{grouped(counts['files'])} files;  {grouped(counts['bytes'])} bytes"


def raw_of(obj, key):
    if key + "_base64" in obj:
        raw = base64.b64decode(obj[key + "_base64"])
        if raw.decode("utf-8", errors="replace") != obj[key]:
            problem(f"{key}_base64 {raw!r} does not decode to its text {obj[key]!r}")
        return raw
    return obj[key].encode()


def shown_cells(f, fields):
    cells = []
    if "short" in fields:
        cells.append(shown(f["short_name"]))
    if "long" in fields:
        cells.append(shown(f["long_name"]))
    if "size" in fields:
        cells.append("?" if f["size"] is None else grouped(f["size"]))
    if "date" in fields:
        cells.append(shown_date(f["modified"]))
    if "attr" in fields:
        cells.append(f["attributes"])
    return cells


FIELDS = ["short", "long", "size", "date", "attr"]


def check_json(doc, tree):
    """The document's own facts: the names are those on disk, the counts add up."""
    if doc["directory"] != os.fsdecode(tree).encode("utf-8", "surrogateescape").decode(
            "utf-8", "replace"):
        problem(f"the JSON's directory is {doc['directory']!r}")
    seen = set()
    total_files = total_bytes = 0
    for d in doc["directories"]:
        raw_dir = raw_of(d, "path")
        if not os.path.isdir(raw_dir):
            problem(f"the JSON's path {raw_dir!r} is no directory")
            continue
        names = None
        try:
            names = set(os.listdir(raw_dir))
        except PermissionError:
            pass
        for f in d["files"]:
            raw = raw_of(f, "name")
            seen.add(raw)
            if names is not None and raw not in names:
                problem(f"{raw!r} is not a file of {raw_dir!r}")
        sizes = sum(f["size"] or 0 for f in d["files"])
        if d["subtotal"]["files"] != len(d["files"]) and not doc["directories_only"]:
            problem(f"{d['path']}: subtotal of {d['subtotal']['files']} for {len(d['files'])} files")
        if d["subtotal"]["bytes"] != sizes:
            problem(f"{d['path']}: subtotal of {d['subtotal']['bytes']} bytes, files of {sizes}")
        total_files += d["subtotal"]["files"]
        total_bytes += d["subtotal"]["bytes"]
    if doc["total"] != {"files": total_files, "bytes": total_bytes}:
        problem(f"the JSON's total {doc['total']} is not the sum of its subtotals")
    for name in SPECIAL:
        if name not in seen:
            problem(f"the JSON lacks the file {name!r}")
    sparse = [f for d in doc["directories"] for f in d["files"] if f["name"] == "sparse.bin"]
    if not sparse or sparse[0]["size"] != SPARSE:
        problem("the sparse file's size is not its 13 digits")
    paths = [raw_of(d, "path") for d in doc["directories"]]
    if os.path.join(os.fsencode(tree), NOT_UTF8_DIR) not in paths:
        problem("the JSON lacks the directory whose name is not UTF-8")
    why = {os.path.basename(raw_of(d, "path")): [r["what"] for r in d["reasons"]]
           for d in doc["directories"]}
    if why.get(b"closed") != ["directory"]:
        problem(f"the unreadable folder's reasons are {why.get(b'closed')}")
    if why.get(b"peek") != ["details"]:
        problem(f"the unsearchable folder's reasons are {why.get(b'peek')}")
    peek = [d for d in doc["directories"] if raw_of(d, "path").endswith(b"/peek")]
    if peek and any(f["size"] is not None or f["modified"] is not None for f in peek[0]["files"]):
        problem("a file without details has a size or a time")
    nothing = [d for d in doc["directories"] if raw_of(d, "path").endswith(b"/nothing")]
    if not nothing or nothing[0]["files"] or nothing[0]["subtotal"]["files"] != 0:
        problem("the directory where nothing matches is not listed empty")


def check_csv(path, doc):
    with open(path, newline="", encoding="utf-8") as f:
        data = f.read()
    if "\r\n" not in data:
        problem("the CSV's lines do not end in CRLF")
    rows = list(csv.reader(io.StringIO(data, newline="")))
    header = ["Directory", "Short Name", "Long Name", "Size", "Date/Time", "Attributes"]
    if not rows or rows[0] != header:
        problem(f"the CSV's header is {rows[:1]}")
    expected = []
    for d in doc["directories"]:
        for f in d["files"]:
            expected.append([d["path"], f["short_name"], f["long_name"],
                             "" if f["size"] is None else str(f["size"]),
                             f["modified"] or "", f["attributes"]])
    if rows[1:] != expected:
        for i, (got, want) in enumerate(zip(rows[1:], expected)):
            if got != want:
                problem(f"CSV row {i + 1} is {got}, the JSON's {want}")
                break
        else:
            problem(f"the CSV has {len(rows) - 1} rows, the JSON {len(expected)} files")


def blocks_of(doc):
    """The listing as the formats a person reads show it: per directory its line, its rows'
    cells, its reason lines and its subtotal."""
    blocks = []
    for d in doc["directories"]:
        blocks.append({"directory": shown(d["path"]),
                       "rows": [shown_cells(f, FIELDS) for f in d["files"]],
                       "reasons": [r["text"] for r in d["reasons"]],
                       "subtotal": counts_text(d["subtotal"])})
    return blocks


def check_text(path, doc):
    lines = open(path, encoding="utf-8").read().split("\n")
    if not lines[0].startswith("Directory of " + doc["directory"] + "/*.*      Sorted by Short Name"):
        problem(f"the text's first line is {lines[0]!r}")
    expected = []
    for b in blocks_of(doc):
        expected += ["", b["directory"]]
        widths = [max([width(r[i]) for r in b["rows"]] + [0]) for i in range(5)]
        for r in b["rows"]:
            cells = [(" " * (widths[i] - width(c)) + c) if i == 2 else c + " " * (widths[i] - width(c))
                     for i, c in enumerate(r)]
            expected.append(("  " + "  ".join(cells)).rstrip(" "))
        expected += b["reasons"] + [b["subtotal"]]
    expected += ["", "Total: " + counts_text(doc["total"]), ""]
    if lines[1:] != expected:
        for i, (got, want) in enumerate(zip(lines[1:], expected)):
            if got != want:
                problem(f"text line {i + 2} is {got!r}, expected {want!r}")
                break
        else:
            problem(f"the text has {len(lines)} lines, expected {len(expected) + 1}")


def text_of(element):
    return "".join(element.itertext())


def check_html(path, doc):
    import html5lib

    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    with open(path, "rb") as f:
        try:
            root = parser.parse(f)
        except html5lib.html5parser.ParseError as error:
            problem(f"the HTML does not parse cleanly: {error}")
            return
    for element in root.iter():
        for attribute in ("src", "srcset", "data", "action", "poster"):
            if attribute in element.attrib:
                problem(f"<{element.tag}> in the HTML has {attribute}=")
        href = element.get("href")
        if href is not None and not href.startswith("#"):
            problem(f"the HTML links out of itself: {href}")
        if element.tag in ("img", "link", "iframe", "object", "embed", "base"):
            problem(f"the HTML has an element <{element.tag}>")
    body = root.find("body")
    sections = body.findall(".//main/section")
    blocks = blocks_of(doc)
    if len(sections) != len(blocks):
        problem(f"the HTML has {len(sections)} directories, the JSON {len(blocks)}")
    for section, b in zip(sections, blocks):
        got = {"directory": text_of(section.find("h2")),
               "rows": [[text_of(td) for td in tr.findall("td")]
                        for tr in section.findall("table/tbody/tr")],
               "reasons": [text_of(p) for p in section.findall("p[@class='why']")],
               "subtotal": text_of(section.find("p[@class='sum']"))}
        if got != b:
            problem(f"the HTML's block {got} differs from {b}")
        table = section.find("table")
        if (table is None) != (not b["rows"]):
            problem(f"{b['directory']}: a table without rows, or rows without a table")
        if table is not None and table.find("thead") is None:
            problem(f"{b['directory']}: the table has no header to repeat")
    total = body.find(".//p[@class='total']")
    if total is None or text_of(total) != "Total: " + counts_text(doc["total"]):
        problem("the HTML's total is not the JSON's")
    # The table of contents: one link per directory, in order, nested as deep as it lies.
    links = []

    # Each entry names its directory within its parent's (the first, the chosen one, whole) and
    # has the whole path as its title.
    def walk(ul, depth, parent):
        for li in ul.findall("li"):
            a = li.find("a")
            name = text_of(a)
            whole = name if parent is None else parent.rstrip("/") + "/" + name
            if a.get("title") != whole:
                problem(f"the contents' entry {name!r} has the title {a.get('title')!r}")
            links.append((a.get("href"), whole, depth))
            for inner in li.findall("ul"):
                walk(inner, depth + 1, whole)

    for ul in body.findall("nav/ul"):
        walk(ul, 0, None)
    top = doc["directory"].rstrip("/")
    want = [("#" + s.get("id"), b["directory"],
             0 if b["directory"] == shown(top) else b["directory"][len(shown(top)):].count("/"))
            for s, b in zip(sections, blocks)]
    if links != want:
        problem(f"the table of contents is {links}, expected {want}")
    if "prefers-color-scheme: dark" not in open(path, encoding="utf-8").read():
        problem("the HTML does not follow a dark preference")


def check_pdf(path, doc):
    """The PDF's text (pdftotext -layout): per directory its rows' short names, sizes and
    attributes, its reasons and subtotal, in the JSON's order. pdftotext's blanks and glyphs of
    names differ from the text, so only what it renders plainly is compared."""
    row = re.compile(r"^(\S+) .*?([\d,]+|\?) (\d\d/\d\d/\d\d \d{1,2}:\d\d[ap]m|\?) ?([RHSA]*)$")
    subtotal = re.compile(r"^[\d,]+ files; [\d,]+ bytes$")
    got, total = [], None
    for line in open(path, encoding="utf-8").read().replace("\f", "\n").split("\n"):
        line = " ".join(unicodedata.normalize("NFKC", line).split())
        if not line or line.startswith("Directory of ") or re.match(r"^Page \d+ ", line):
            continue
        if line.startswith("Total: "):
            total = line
        elif subtotal.match(line):
            got[-1]["subtotal"] = line
        elif line.startswith("Cannot read "):
            got[-1]["reasons"].append(line)
        elif got and got[-1]["subtotal"] is None and row.match(line):
            m = row.match(line)
            got[-1]["rows"].append([m[1], m[2], m[4]])
        else:
            got.append({"rows": [], "reasons": [], "subtotal": None})
    want = [{"rows": [[r[0], r[2], r[4]] for r in b["rows"]],
             "reasons": [" ".join(t.split()) for t in b["reasons"]],
             "subtotal": " ".join(b["subtotal"].split())} for b in blocks_of(doc)]
    if got != want:
        problem(f"the PDF's blocks {got} differ from the exports' {want}")
    if total != " ".join(("Total: " + counts_text(doc["total"])).split()):
        problem(f"the PDF's total {total!r} is not the exports'")


def check(tree, out):
    with open(os.path.join(out, "listing.json"), encoding="utf-8") as f:
        doc = json.load(f)
    check_json(doc, os.fsencode(tree))
    check_csv(os.path.join(out, "listing.csv"), doc)
    check_text(os.path.join(out, "listing.txt"), doc)
    check_html(os.path.join(out, "listing.html"), doc)
    check_pdf(os.path.join(out, "listing.pdf.txt"), doc)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        check(sys.argv[2], sys.argv[3])
    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    sys.exit(1 if problems else 0)
