#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package is the same file, byte for byte, wherever and whenever it is built: the
# sources are copied into two folders of different names and depths (one build inside its
# sources, as build/release is, one beside them), each is built afresh there without a compiler
# cache, so that no object made in one folder stands in for the other's, and the two packages
# are compared. Both builds run at once, each on half the cores; on a difference the script says
# which files of the packages differ.
# Usage: reproducible-package.sh SOURCE_DIR [JOBS]
set -euo pipefail
source_dir=$(cd "$1" && pwd)
jobs=${2:-$(($(nproc) > 1 ? $(nproc) / 2 : 1))}
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The date both builds stand for: the environment's, else the last commit's, as CMake takes it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

# copy_sources DEST: the tracked files and the new ones not ignored, as they are in the folder.
copy_sources() {
    mkdir -p "$1"
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
        tar -xf - -C "$1"
}

# build SOURCES BUILD OUT LOG: configures, builds and packages; the .deb goes into OUT.
build() {
    {
        cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRIVEL_TESTS=OFF \
            -DOSTRIVEL_BENCHMARKS=OFF &&
            cmake --build "$2" -j"$jobs" &&
            cpack -G DEB --config "$2/CPackConfig.cmake" -B "$3"
    } >"$4" 2>&1
}

first=$work/a/ostrivel
second=$work/second-folder/sources/ostrivel-copy
copy_sources "$first"
copy_sources "$second"
start=$(date +%s)
build "$first" "$first/build/release" "$work/out-a" "$work/a.log" &
first_build=$!
build "$second" "$work/second-folder/b" "$work/out-b" "$work/b.log" &
second_build=$!
status=0
wait "$first_build" || { echo "FAIL: the build in $first failed:" >&2; tail -30 "$work/a.log" >&2; status=1; }
wait "$second_build" || { echo "FAIL: the build in $second failed:" >&2; tail -30 "$work/b.log" >&2; status=1; }
[ "$status" = 0 ] || exit 1
echo "two package builds, $jobs jobs each, side by side: $(($(date +%s) - start)) s"

a=("$work"/out-a/*.deb)
b=("$work"/out-b/*.deb)
[ ${#a[@]} = 1 ] && [ ${#b[@]} = 1 ] && [ -f "${a[0]}" ] && [ -f "${b[0]}" ] ||
    { echo "FAIL: not one package from each build: $(ls "$work"/out-a "$work"/out-b)" >&2; exit 1; }
if cmp -s "${a[0]}" "${b[0]}"; then
    echo "the packages are identical: $(sha256sum "${a[0]}" | cut -d' ' -f1)"
    exit 0
fi
echo "FAIL: the two builds give different packages" >&2
dpkg-deb -R "${a[0]}" "$work/unpacked-a"
dpkg-deb -R "${b[0]}" "$work/unpacked-b"
diff -r "$work/unpacked-a" "$work/unpacked-b" >&2 || true
(cd "$work/unpacked-a" && find . -type f) | while read -r file; do
    cmp -s "$work/unpacked-a/$file" "$work/unpacked-b/$file" || echo "  differs: $file" >&2
done
dpkg-deb -c "${a[0]}" | sort >"$work/list-a"
dpkg-deb -c "${b[0]}" | sort >"$work/list-b"
diff "$work/list-a" "$work/list-b" >&2 || true
exit 1
