#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the source tarball, ostrivel-VERSION.tar.gz with the tree under ostrivel-VERSION/, the
# same bytes from a git checkout and from an unpacked tarball: in a checkout its files are the
# tracked ones and the new ones git does not ignore; without git (or outside a checkout), every
# file but the build folders. Names are sorted, dates are the newest debian/changelog entry's,
# owners root and modes 0644/0755, so that the tarball depends on the files' contents alone.
# Usage: source-tarball.sh SOURCE_DIR OUT_DIR (prints the tarball's path)
set -euo pipefail
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
out_dir=$(cd "$2" && pwd)
version=$(sed -n 's/^project(ostrivel VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in $source_dir/CMakeLists.txt" >&2; exit 1; }
date=$(sed -n 's/^ -- .*>  \(.*\)$/\1/p' "$source_dir/debian/changelog" | head -1)
epoch=$(date -u -d "$date" +%s)
name=ostrivel-$version

# list_files: the tree's files, NUL-separated, relative to the tree.
list_files() {
    if command -v git >/dev/null && git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            (cd "$source_dir" && while IFS= read -r -d '' file; do
                # A file deleted but not yet committed is not part of the tree.
                [ -e "$file" ] || [ -L "$file" ] && printf '%s\0' "$file"
            done)
    else
        (cd "$source_dir" && find . \( -path ./.git -o -path ./build -o -path './build-*' \
            -o -path './obj-*' -o -path ./debian/.debhelper -o -path ./debian/ostrivel \
            -o -path ./debian/ostrivel-dbgsym -o -path ./debian/tmp \) -prune \
            -o \( -type f -o -type l \) -printf '%P\0' |
            grep -zv -e '^debian/files$' -e '^debian/debhelper-build-stamp$' -e '^debian/.*\.substvars$' \
                -e '^debian/.*\.debhelper\.log$')
    fi
}

tarball=$out_dir/$name.tar.gz
list_files | LC_ALL=C sort -z |
    (cd "$source_dir" && tar --null --no-recursion --transform="s,^,$name/," --format=gnu \
        --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode='u+rw,go=rX,a-s' \
        --files-from=- -cf -) |
    gzip -9 -n >"$tarball"
echo "$tarball"
