#!/usr/bin/env bash
# cmake --install puts the window program, its help, its desktop entry and its icon where a
# freedesktop desktop looks for them: installs the build into a staging folder and checks.
# Usage: window-install.sh BUILD_DIR INSTALL_PREFIX
set -uo pipefail
build=$1
prefix=$2
stage=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-install.XXXXXX")
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" >"$stage.log" 2>&1 || { cat "$stage.log" >&2; exit 1; }
rm -f "$stage.log"
root=$stage$prefix
fail=0
check() { [ -e "$root/$1" ] || { echo "not installed: $prefix/$1" >&2; fail=1; }; }
check bin/ostrivel
check share/ostrivel/ostrivel.html
check share/applications/ostrivel.desktop
check share/icons/hicolor/scalable/apps/ostrivel.svg
[ $fail -eq 0 ] || exit 1
[ -x "$root/bin/ostrivel" ] || { echo "bin/ostrivel is not executable" >&2; exit 1; }
desktop=$root/share/applications/ostrivel.desktop
for line in 'Type=Application' 'Name=Ostrivel' 'Exec=ostrivel' 'Icon=ostrivel'; do
    grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line" >&2; exit 1; }
done
grep -q 'id="columns"' "$root/share/ostrivel/ostrivel.html" ||
    { echo "the installed help has no topic on columns" >&2; exit 1; }
echo "program, help, desktop entry and icon installed under $prefix"
