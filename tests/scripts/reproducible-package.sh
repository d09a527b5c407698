#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages are the same files, byte for byte, wherever, whenever and by whomever they
# are built, from a git checkout or from the source tarball alike: the source tarball is made
# from SOURCE_DIR, and again from that tarball unpacked (no git there), and the two must be the
# same bytes; then the packages are built twice with scripts/package.sh, once from each tree,
# in folders of different names and depths, under different umasks (022 and 077), time zones
# and locales, without SOURCE_DATE_EPOCH (the date comes from debian/changelog), and every
# package and the source package are compared. Both builds run at once, each on half the
# cores; on a difference the script says which files of the packages differ.
# Usage: reproducible-package.sh SOURCE_DIR [JOBS]
set -euo pipefail
source_dir=$(cd "$1" && pwd)
jobs=${2:-$(($(nproc) > 1 ? $(nproc) / 2 : 1))}
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# The tarball, from the checkout and from the unpacked tarball.
first_tarball=$(bash "$source_dir/scripts/source-tarball.sh" "$source_dir" "$work/tarball-a")
first=$work/a
mkdir -p "$first"
tar -xzf "$first_tarball" -C "$first"
first=$(echo "$first"/ostrivel-*)
second=$work/second-folder/sources/deeper/copy
mkdir -p "$second"
second_tarball=$(bash "$first/scripts/source-tarball.sh" "$first" "$work/tarball-b")
tar -xzf "$second_tarball" -C "$second"
second=$(echo "$second"/ostrivel-*)
cmp "$first_tarball" "$second_tarball" ||
    { echo "FAIL: the tarball made from the unpacked tarball differs from the checkout's" >&2; exit 1; }

# build SOURCES OUT LOG UMASK TZ LOCALE: the packages of SOURCES into OUT.
build() {
    (
        umask "$4"
        export TZ=$5 LC_ALL=$6 LANG=$6 DEB_BUILD_OPTIONS=parallel=$jobs
        bash "$1/scripts/package.sh" "$2"
    ) >"$3" 2>&1
}
start=$(date +%s)
build "$first" "$work/out-a" "$work/a.log" 022 UTC C.UTF-8 &
first_build=$!
build "$second" "$work/second-folder/out-b" "$work/b.log" 077 Pacific/Kiritimati C &
second_build=$!
status=0
wait "$first_build" || { echo "FAIL: the build in $first failed:" >&2; tail -30 "$work/a.log" >&2; status=1; }
wait "$second_build" || { echo "FAIL: the build in $second failed:" >&2; tail -30 "$work/b.log" >&2; status=1; }
[ "$status" = 0 ] || exit 1
echo "two package builds, $jobs jobs each, side by side: $(($(date +%s) - start)) s"

# Every package and the source package's files; the .changes and .buildinfo name the build's
# environment and are not compared.
compared=0
for a in "$work"/out-a/*.deb "$work"/out-a/*.dsc "$work"/out-a/*.tar.xz; do
    name=$(basename "$a")
    b=$work/second-folder/out-b/$name
    [ -f "$b" ] || { echo "FAIL: the second build made no $name: $(ls "$work/second-folder/out-b")" >&2; status=1; continue; }
    compared=$((compared + 1))
    if cmp -s "$a" "$b"; then
        echo "identical: $name $(sha256sum "$a" | cut -d' ' -f1)"
        continue
    fi
    status=1
    echo "FAIL: the two builds give different $name" >&2
    [[ $name == *.deb ]] || continue
    dpkg-deb -R "$a" "$work/unpacked-a"
    dpkg-deb -R "$b" "$work/unpacked-b"
    (cd "$work/unpacked-a" && find . -type f) | while read -r file; do
        cmp -s "$work/unpacked-a/$file" "$work/unpacked-b/$file" || echo "  differs: $file" >&2
    done
    diff <(dpkg-deb -c "$a" | sort) <(dpkg-deb -c "$b" | sort) >&2 || true
    rm -rf "$work/unpacked-a" "$work/unpacked-b"
done
[ "$compared" -ge 4 ] || { echo "FAIL: only $compared files to compare" >&2; exit 1; }
exit $status
