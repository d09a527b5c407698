#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree names its licence in an SPDX line near its top (after a shebang
# where there is one), so a file copied out of the tree still says under what terms.
# Usage: licence-lines.sh SOURCE_DIR
set -uo pipefail
root=$1
missing=0
while IFS= read -r -d '' file; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
        echo "no SPDX line: ${file#"$root"/}" >&2
        missing=$((missing + 1))
    fi
# (Build folders are left out: build/ and Debian's obj-*/ and debian/<package>/ hold CMake's own
# files and copies.)
done < <(find "$root" \( -path "$root/build" -o -path "$root/.git" -o -path "$root/obj-*" \
    -o -path "$root/debian/ostrivel" -o -path "$root/debian/ostrivel-dbgsym" -o -path "$root/debian/tmp" \
    -o -path "$root/debian/.debhelper" \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.sh' -o -name '*.py' \
       -o -name '*.cmake' -o -name CMakeLists.txt -o -name '*.1' -o -name '*.desktop' \
       -o -name '*.bash-completion' \) -print0)
[ "$missing" -eq 0 ] || { echo "$missing file(s) without an SPDX line" >&2; exit 1; }
echo "every source file has its SPDX line"
