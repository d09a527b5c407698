#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install puts the window program, its help, its desktop entry, its AppStream data, its
# icons, the manual pages and the completions where a freedesktop desktop, man and the shells
# look for them: installs the build into a staging folder and checks.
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
id=io.github.ostrivel.Ostrivel
check share/applications/$id.desktop
check share/metainfo/$id.metainfo.xml
check share/icons/hicolor/scalable/apps/$id.svg
check share/icons/hicolor/48x48/apps/$id.png
check share/icons/hicolor/256x256/apps/$id.png
check share/man/man1/ostrivel.1.gz
check share/man/man1/ostrivel-print.1.gz
check share/bash-completion/completions/ostrivel-print
check share/ostrivel/translations/ostrivel_de.qm
check share/ostrivel/translations/ostrivel_fr.qm
check share/zsh/vendor-completions/_ostrivel-print
check share/fish/vendor_completions.d/ostrivel-print.fish
[ $fail -eq 0 ] || exit 1
[ -x "$root/bin/ostrivel" ] || { echo "bin/ostrivel is not executable" >&2; exit 1; }
desktop=$root/share/applications/$id.desktop
for line in 'Type=Application' 'Name=Ostrivel' 'Exec=ostrivel %f' "Icon=$id" 'MimeType=inode/directory;'; do
    grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line" >&2; exit 1; }
done
for line in 'Name\[de\]=Ostrivel' 'Name\[fr\]=Ostrivel' 'Comment\[de\]=.*' 'Comment\[fr\]=.*'; do
    grep -qx "$line" "$desktop" || { echo "the desktop entry lacks $line" >&2; exit 1; }
done
for language in de fr; do
    grep -q "<summary xml:lang=\"$language\">" "$root/share/metainfo/$id.metainfo.xml" ||
        { echo "the AppStream data has no summary in $language" >&2; exit 1; }
done
# The installed command line speaks the user's language from the installed catalogues, with no
# display; in English its words are those of before.
if [ -x "$root/bin/ostrivel-print" ]; then
    said() { LC_ALL=C.UTF-8 LANGUAGE=$1 "$root/bin/ostrivel-print" /etc/hostname 2>&1; }
    [ "$(said de)" = "ostrivel-print: „/etc/hostname“ ist kein Verzeichnis" ] ||
        { echo "ostrivel-print in German says: $(said de)" >&2; exit 1; }
    [ "$(said fr)" = "ostrivel-print: « /etc/hostname » n’est pas un répertoire" ] ||
        { echo "ostrivel-print in French says: $(said fr)" >&2; exit 1; }
    [ "$(said en)" = "ostrivel-print: '/etc/hostname' is not a directory" ] ||
        { echo "ostrivel-print in English says: $(said en)" >&2; exit 1; }
fi
grep -q 'id="columns"' "$root/share/ostrivel/ostrivel.html" ||
    { echo "the installed help has no topic on columns" >&2; exit 1; }
echo "program, help, desktop entry, metadata, icons and manual pages installed under $prefix"
