#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian build as Debian's builders make it, in a fresh bookworm root: mmdebstrap makes a
# minimal root (the buildd variant: essential packages and build-essential) from the apt
# sources this machine uses, the source tarball is copied in, the build dependencies that
# debian/control names are installed with apt-get build-dep (nothing else: a missing one fails
# the build), and dpkg-buildpackage -us -uc -b builds the packages with their tests
# (dh_auto_test), as an unprivileged user. The build dependencies are then removed again and
# autopkgtest runs the tests of debian/tests against the built package in that same root (its
# null virtualisation: the root is the test bed; autopkgtest installs the package and the
# tests' dependencies itself). The root is removed at the end.
# Takes some ten minutes; not part of scripts/test.sh.
# Usage: scripts/debian-build-root.sh [WORK_DIR]   (a fresh folder under /tmp by default)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "run as root: mmdebstrap and chroot need it" >&2; exit 1; }
scripts/install-deps.sh --debian-root
work=${1:-$(mktemp -d /tmp/ostrivel-debian-root.XXXXXX)}
mkdir -p "$work"
root=$work/root
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
start=$(date +%s)
tarball=$(scripts/source-tarball.sh . "$work")

# The machine's own Debian sources (deb.debian.org or its mirror), as one-line entries.
sources=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | grep -E '^deb ' | grep -i debian || true)
if [ -z "$sources" ]; then
    sources=$(awk '/^Types:/ { types = $2 } /^URIs:/ { uri = $2 } /^Suites:/ { $1 = ""; suites = $0 }
        /^Components:/ { $1 = ""; if (types ~ /deb$/ && uri ~ /debian/) { n = split(suites, s, " ");
            for (i = 1; i <= n; i++) print "deb " uri " " s[i] $0 } }' /etc/apt/sources.list.d/*.sources)
fi
[ -n "$sources" ] || { echo "no Debian apt sources on this machine" >&2; exit 1; }
mapfile -t source_lines <<<"$sources"

# Everything after the root is made runs in it through mmdebstrap's hooks, which mount /proc,
# /sys and /dev there.
build_script=$(cat <<'INNER'
set -eu
cd /build
tar -xzf ostrivel-*.tar.gz
cd ostrivel-*/
export DEBIAN_FRONTEND=noninteractive
dpkg-query -W -f '${Package}\n' | sort >/build/packages-before
apt-get build-dep -y --no-install-recommends .
useradd --create-home builder
chown -R builder /build
su builder -c "DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -b" >/build/build.log 2>&1 ||
    { tail -150 /build/build.log; echo "FAIL: dpkg-buildpackage" >&2; exit 1; }
grep -E '^ *[0-9]+% tests passed|tests failed out of|\(Skipped\)$' /build/build.log || true
# The tests run on a system that has the package and what debian/tests/control names, not the
# build dependencies: those go first, every package that apt-get build-dep installed.
dpkg-query -W -f '${Package}\n' | sort | comm -13 /build/packages-before - | xargs apt-get purge -y
apt-get install -y --no-install-recommends autopkgtest
autopkgtest /build/ostrivel_*_"$(dpkg --print-architecture)".deb /build/ostrivel-*/ -- null ||
    { echo "FAIL: autopkgtest" >&2; exit 1; }
echo "dpkg-buildpackage and the autopkgtest tests passed"
INNER
)
mmdebstrap --variant=buildd --include=ca-certificates \
    --customize-hook="mkdir \"\$1/build\"" \
    --customize-hook="copy-in $tarball /build" \
    --customize-hook="chroot \"\$1\" sh -c '$(sed "s/'/'\\\\''/g" <<<"$build_script")'" \
    bookworm "$root" "${source_lines[@]}"
echo "fresh bookworm root: built and tested in $(($(date +%s) - start)) s"
