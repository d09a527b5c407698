#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source tarball states its copyright and licence as REUSE asks (reuse lint,
# from Debian's reuse package: the SPDX lines in the files, .reuse/dep5 for the rest, the texts
# in LICENSES/). The tarball is linted rather than the folder, so that a build folder inside it
# or the lack of git changes nothing; an SPDX expression reuse cannot read fails as well.
# Usage: reuse-lint.sh SOURCE_DIR
set -uo pipefail
root=$(cd "$1" && pwd)
command -v reuse >/dev/null || { echo "reuse is not installed (scripts/install-deps.sh)" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-reuse.XXXXXX")
trap 'rm -rf "$work"' EXIT
tarball=$(bash "$root/scripts/source-tarball.sh" "$root" "$work") || exit 1
tar -xzf "$tarball" -C "$work"
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
reuse --root "$tree" lint >"$work/lint.log" 2>&1
status=$?
cat "$work/lint.log"
[ $status -eq 0 ] || { echo "FAIL: reuse lint" >&2; exit 1; }
! grep -E ' - (ERROR|WARNING) - ' "$work/lint.log" | grep -v 'could not find supported VCS' ||
    { echo "FAIL: reuse reports the problems above" >&2; exit 1; }
