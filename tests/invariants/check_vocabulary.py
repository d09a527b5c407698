#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No file of the source tree, and no file's path, uses a word the code has left behind.

The words, and what replaced each, are listed in one place, retired_words.txt beside this
script, which says how a word is matched; that list is the only file exempt.

Usage: check_vocabulary.py SOURCE_ROOT
"""
import os
import re
import sys

LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "retired_words.txt")


def read_words(path):
    words = []
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            word, separator, instead = line.partition(" -- ")
            if not separator:
                sys.exit(f"{path}:{number}: no \" -- \" after the word")
            word = word.strip()
            if word.startswith("re:"):
                pattern = re.compile(word[3:])
            else:
                # A word that ends in a letter or digit must end there; a folder's name and its "/" go on.
                end = r"(?![a-z0-9])" if re.match(r".*\w$", word) else ""
                pattern = re.compile(r"(?<![A-Za-z0-9_])" + re.escape(word) + end)
            words.append((word, pattern, instead.strip()))
    if not words:
        sys.exit(f"{path}: no words")
    return words


def tree_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and d != "__pycache__"
            and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
            and not (folder == root and d == "build"))
        for name in sorted(files):
            path = os.path.join(folder, name)
            if not name.startswith(".git") and not os.path.islink(path):
                yield os.path.relpath(path, root)


def text_of(path):
    with open(path, "rb") as file:
        data = file.read()
    if b"\0" in data[:8192]:
        return None  # pictures, fonts, archives
    return data.decode("utf-8", errors="replace")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    words = read_words(LIST)
    exempt = os.path.relpath(LIST, root)
    faults = []
    files = 0
    for path in tree_files(root):
        files += 1
        for word, pattern, instead in words:
            match = pattern.search(path)
            if match:
                faults.append(f"{path}: its name uses \"{match.group(0)}\" ({instead})")
        if path == exempt:
            continue
        text = text_of(os.path.join(root, path))
        if text is None:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            for word, pattern, instead in words:
                match = pattern.search(line)
                if match:
                    faults.append(f"{path}:{number}: \"{match.group(0)}\" ({instead}): "
                                  f"{line.strip()[:120]}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} use(s) of retired words; the list is {exempt}")
        return 1
    print(f"{files} files use none of the {len(words)} retired words")
    return 0


if __name__ == "__main__":
    sys.exit(main())
