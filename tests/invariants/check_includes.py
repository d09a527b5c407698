#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every project source includes only what its folder may use.

The one source of the rules is the table "What each folder may include" in docs/architecture.md:
a row names a folder and the prefixes (from the source root) of the project headers its sources
may include. A source belongs to the row of the longest folder that holds it; a source that no
row holds, and a project header included by a path of another form, are faults too, so the table
cannot fall behind the tree.

Usage: check_includes.py SOURCE_ROOT
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc", ".mm")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEADING = "What each folder may include"


def read_table(doc_path):
    """The table's rows, {folder: [prefix, ...]}, from the Markdown table under HEADING."""
    with open(doc_path, encoding="utf-8") as doc:
        lines = doc.read().splitlines()
    try:
        start = next(i for i, line in enumerate(lines)
                     if line.startswith("#") and HEADING in line)
    except StopIteration:
        sys.exit(f"{doc_path}: no section \"{HEADING}\"")
    rows = {}
    in_table = False
    for line in lines[start + 1:]:
        if line.startswith("#"):
            break
        if not line.startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) < 2 or set(cells[0]) <= set("-: "):
            continue
        folder = re.findall(r"`([^`]+)`", cells[0])
        if not folder:
            continue  # the header row
        prefixes = re.findall(r"`([^`]+)`", cells[1])
        rows[folder[0].rstrip("/")] = prefixes
    if not rows:
        sys.exit(f"{doc_path}: the section \"{HEADING}\" holds no table")
    return rows


def project_sources(root):
    for folder, subfolders, files in os.walk(root):
        # Build folders (anything with a CMake cache) and hidden ones hold no project sources.
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".")
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
            and not (folder == root and d == "build"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def row_of(path, rows):
    holders = [folder for folder in rows if path.startswith(folder + "/")]
    return max(holders, key=len) if holders else None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    rows = read_table(os.path.join(root, "docs", "architecture.md"))
    tops = {folder.split("/")[0] for folder in rows}
    faults = []
    checked = 0
    for path in project_sources(root):
        folder = row_of(path, rows)
        if folder is None:
            faults.append(f"{path}: no row of the table holds its folder")
            continue
        checked += 1
        allowed = rows[folder]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, header = match.groups()
                is_project = header.split("/")[0] in tops and "/" in header
                if quote == '"' and not is_project:
                    faults.append(f"{path}:{number}: includes \"{header}\": a project header "
                                  "is named by its path from the source root")
                elif is_project and quote == "<":
                    faults.append(f"{path}:{number}: includes <{header}>: a project header is "
                                  "included with quotes")
                elif is_project and not any(header.startswith(p) for p in allowed):
                    faults.append(f"{path}:{number}: includes \"{header}\", which {folder}/ may "
                                  f"not use (it may include {', '.join(allowed)})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the table \"{HEADING}\" in docs/architecture.md")
        return 1
    print(f"{checked} sources include only what their folders may use")
    return 0


if __name__ == "__main__":
    sys.exit(main())
