#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages the way Debian builds them: the source tarball
# (scripts/source-tarball.sh) is unpacked in a folder of its own, and dpkg-buildpackage makes the
# source package (native: the packaging is released with the sources, by their developers) and
# the binary packages (ostrivel and its -dbgsym) there, leaving the checkout untouched. Without --with-tests the test suite is
# neither built nor run (the nocheck profile): scripts/test.sh runs it. DEB_BUILD_OPTIONS from
# the environment is kept (by default parallel= the number of processors).
# Usage: scripts/package.sh [--with-tests] [OUT_DIR]   (OUT_DIR: build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
with_tests=0
if [ "${1:-}" = --with-tests ]; then with_tests=1; shift; fi
out=${1:-build/package}
mkdir -p "$out"
out=$(cd "$out" && pwd)

options=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
profiles=()
if [ $with_tests = 0 ]; then
    options="$options nocheck"
    profiles=(-Pnocheck)
fi

work=$out/work
rm -rf "$work"
mkdir -p "$work"
tarball=$(scripts/source-tarball.sh "$source_dir" "$work")
version=$(basename "$tarball" .tar.gz)
version=${version#ostrivel-}
tar -xzf "$tarball" -C "$work"
rm "$tarball"
# The tree as the tarball gives it whatever the umask: the source package keeps its modes.
chmod -R u+rwX,go=rX "$work/ostrivel-$version"
(cd "$work/ostrivel-$version" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc "${profiles[@]}")
find "$work" -maxdepth 1 -type f -name "ostrivel*" -exec mv -f {} "$out" \;
rm -rf "$work"
ls "$out"/*.deb
