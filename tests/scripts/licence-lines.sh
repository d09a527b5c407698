#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every text file of the source tarball names its licence in an SPDX line near its top (after a
# shebang, an XML declaration or a doctype where there is one), so a file copied out of the tree
# still says under what terms. The files that cannot hold a comment, and the data files, have
# theirs in .reuse/dep5 (tests/scripts/reuse-lint.sh checks the whole).
# Usage: licence-lines.sh SOURCE_DIR
set -uo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-licences.XXXXXX")
trap 'rm -rf "$work"' EXIT
tarball=$(bash "$root/scripts/source-tarball.sh" "$root" "$work") || exit 1
missing=0
checked=0
while IFS= read -r file; do
    file=${file#*/}
    # lupdate writes the catalogues anew, so they cannot keep a comment: .reuse/dep5 covers them.
    case $file in
        "" | */ | NEWS | LICENSE | LICENSES/* | .reuse/dep5 | debian/changelog | debian/copyright | \
            debian/source/format | tests/fuzz/corpus/* | translations/*.ts) continue ;;
    esac
    # Binary files (pictures) are data.
    grep -Iq . "$root/$file" || continue
    checked=$((checked + 1))
    if ! head -n 3 "$root/$file" | grep 'SPDX-License-''Identifier: [A-Za-z]' >/dev/null; then
        echo "no SPDX line: $file" >&2
        missing=$((missing + 1))
    fi
done < <(tar -tzf "$tarball")
[ "$checked" -gt 100 ] || { echo "only $checked files were checked" >&2; exit 1; }
[ "$missing" -eq 0 ] || { echo "$missing file(s) without an SPDX line" >&2; exit 1; }
echo "all $checked text files have their SPDX line"
