#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as dpkg, a desktop and a shell see them: builds them as the README says
# (scripts/package.sh: dpkg-buildpackage on the source tarball, without the tests, which the
# test command runs anyway), checks the control data and the file list, unpacks the package into
# a scratch root and checks that every file stands where the metadata says, that the unpacked
# programs run, that the desktop entry, the AppStream data and the completion validate, that a
# debug-symbols package comes with it, and that lintian --pedantic finds nothing wrong in the
# source package or the binary ones.
# Usage: package.sh SOURCE_DIR VERSION DATADIR_FROM_BINDIR
set -uo pipefail
source_dir=$1
version=$2
datadir_from_bindir=$3
id=io.github.ostrivel.Ostrivel
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in dpkg-buildpackage dh dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian desktop-file-validate \
    appstreamcli file objdump python3 pdfinfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -r /usr/share/bash-completion/bash_completion ] ||
    { echo "FAIL: bash-completion is missing (scripts/install-deps.sh)" >&2; exit 1; }

# --- The packages, built as the README builds them, into $work/out; half the processors, as
# the other tests run beside it.
jobs=$(($(nproc) > 1 ? $(nproc) / 2 : 1))
DEB_BUILD_OPTIONS=parallel=$jobs bash "$source_dir/scripts/package.sh" "$work/out" >"$work/build.log" 2>&1 ||
    { tail -60 "$work/build.log" >&2; echo "FAIL: scripts/package.sh failed" >&2; exit 1; }
arch=$(dpkg --print-architecture)
debs=("$work"/out/ostrivel_"$version"_"$arch".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
    { echo "FAIL: no single ostrivel_${version}_$arch.deb in: $(ls "$work/out")" >&2; exit 1; }
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

# --- Control data.
package_version=$(field Version)
[ "$(field Package)" = ostrivel ] || fail "Package: $(field Package)"
[ "$package_version" = "$version" ] || fail "Version $package_version is not $version"
[ "$(basename "$deb")" = "ostrivel_${package_version}_$arch.deb" ] || fail "file name $(basename "$deb")"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Homepage)" ] || fail "no Homepage"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 4 ] || fail "the description has no real extended part: $description"
awk 'length > 79 { exit 1 }' <<<"$description" || fail "a description line is longer than 79 characters"

# Every library the programs load is a dependency, as dpkg-shlibdeps worked it out, and so is
# the SVG plug-in, which no link names.
depends=$(field Depends)
dpkg-deb -x "$deb" "$work/root"
root=$work/root
for program in ostrivel ostrivel-print; do
    for soname in $(objdump -p "$root/usr/bin/$program" | awk '$1 == "NEEDED" { print $2 }'); do
        # The library the loader picks; dpkg may know it under /lib or /usr/lib (merged /usr).
        path=$(ldd "$root/usr/bin/$program" | awk -v so="$soname" '$1 == so { print $3 }')
        owner=
        for candidate in "$path" "${path#/usr}" "/usr$path"; do
            owner=$(dpkg -S "$candidate" 2>/dev/null | head -1 | cut -d: -f1)
            [ -n "$owner" ] && break
        done
        [ -n "$owner" ] || { fail "no installed package holds $soname, which $program needs"; continue; }
        [[ ", $depends," == *", $owner "\(* ]] ||
            fail "Depends lacks $owner (for $soname of $program) with a version from shlibdeps: $depends"
    done
done
[[ ", $depends," == *", libqt6svg6,"* || $depends == libqt6svg6,* ]] || fail "Depends lacks libqt6svg6: $depends"

# --- The file list: exactly these files, owned by root, programs executable, data read-only.
expected_files="usr/bin/ostrivel
usr/bin/ostrivel-print
usr/share/applications/$id.desktop
usr/share/bash-completion/completions/ostrivel-print
usr/share/doc/ostrivel/changelog.Debian.gz
usr/share/doc/ostrivel/changelog.gz
usr/share/doc/ostrivel/copyright
usr/share/fish/vendor_completions.d/ostrivel-print.fish
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/lintian/overrides/ostrivel
usr/share/man/man1/ostrivel-print.1.gz
usr/share/man/man1/ostrivel.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/ostrivel/ostrivel.html
usr/share/ostrivel/translations/ostrivel_de.qm
usr/share/ostrivel/translations/ostrivel_fr.qm
usr/share/zsh/vendor-completions/_ostrivel-print"
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '/^-/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected_files")" ] ||
    fail "the package's files differ from the expected ones:
$(diff <(LC_ALL=C sort <<<"$expected_files") <(echo "$files"))"
awk '$2 != "root/root" { print "FAIL: not owned by root: " $6; bad = 1 } END { exit bad }' \
    "$work/contents" >&2 || failures=$((failures + 1))
awk '/^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x" { print "FAIL: " $6 " is " $1; bad = 1 }
     /^-/ && $6 !~ /usr\/bin\// && $1 != "-rw-r--r--" { print "FAIL: " $6 " is " $1; bad = 1 }
     /^d/ && $1 != "drwxr-xr-x" { print "FAIL: " $6 " is " $1; bad = 1 } END { exit bad }' \
    "$work/contents" >&2 || failures=$((failures + 1))

# --- The unpacked programs run with the system's Qt: the version, and a real listing.
for program in ostrivel ostrivel-print; do
    ! ldd "$root/usr/bin/$program" | grep 'not found' || fail "$program misses libraries"
done
version_line=$("$root/usr/bin/ostrivel-print" --version </dev/null | head -1)
[ "$version_line" = "ostrivel-print (Ostrivel) $version" ] || fail "--version says: $version_line"
mkdir -p "$work/tree/sub" "$work/runtime"
chmod 700 "$work/runtime"
echo text >"$work/tree/sub/notes.txt"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/ostrivel-print" -o "$work/listing.pdf" --font="Liberation Sans" "$work/tree" \
    </dev/null >"$work/print.log" 2>&1 || fail "the unpacked ostrivel-print failed: $(cat "$work/print.log")"
[ "$(pdfinfo "$work/listing.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')" = 1 ] ||
    fail "the unpacked ostrivel-print wrote no one-page PDF"
# The window starts and keeps running until it is stopped.
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/ostrivel" \
    </dev/null >"$work/window.log" 2>&1
rc=$?
[ $rc -eq 124 ] || fail "the unpacked window program ended with $rc: $(cat "$work/window.log")"

# The window names itself after its desktop entry and finds its help from its own folder; both
# are Qt string literals, stored as UTF-16.
python3 - "$root/usr/bin/ostrivel" "$id" "$datadir_from_bindir" <<'EOF' || fail "the window program lacks its desktop file name or data folder"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if all(text.encode("utf-16-le") in data for text in sys.argv[2:]) else 1)
EOF
[ -f "$root/usr/bin/$datadir_from_bindir/ostrivel.html" ] ||
    fail "the help is not at usr/bin/$datadir_from_bindir, where the window looks for it"

# --- The desktop entry: valid, its program and its icon in the package.
desktop=$root/usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not in usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "Icon=$icon is not the application id $id"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 48 256; do
    png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    file -b "$png" | grep "^PNG image data, $size x $size," >/dev/null ||
        fail "$size-pixel icon: $(file -b "$png")"
done

# --- The AppStream data: valid, and naming what the package holds.
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate --no-net: $(cat "$work/appstream.log")"
homepage=$(field Homepage)
python3 - "$metainfo" "$root" "$id" "$version" "$source_dir" "$homepage" <<'EOF' || failures=$((failures + 1))
import os, re, subprocess, sys, xml.etree.ElementTree as ET
metainfo, root, app_id, version, source_dir, homepage = sys.argv[1:]
component = ET.parse(metainfo).getroot()
problems = []
if component.findtext("id") != app_id:
    problems.append(f"id {component.findtext('id')} is not {app_id}")
for launchable in component.findall("launchable[@type='desktop-id']"):
    if not os.path.isfile(f"{root}/usr/share/applications/{launchable.text}"):
        problems.append(f"launchable {launchable.text} is not in the package")
binaries = [b.text for b in component.findall("provides/binary")]
if sorted(binaries) != ["ostrivel", "ostrivel-print"]:
    problems.append(f"provides {binaries}")
for binary in binaries:
    for path in (f"usr/bin/{binary}", f"usr/share/man/man1/{binary}.1.gz"):
        if not os.path.isfile(f"{root}/{path}"):
            problems.append(f"{path} is missing for the provided binary {binary}")
if component.findtext("url[@type='homepage']") != homepage:
    problems.append(f"the homepage is not the package's {homepage}")
release = component.find("releases/release")
if release is None or release.get("version") != version or not release.get("date"):
    problems.append(f"the newest release is not {version} with a date")
for needed in ("name", "summary", "description", "screenshots/screenshot/image",
               "categories/category", "content_rating"):
    if component.find(needed) is None:
        problems.append(f"no {needed}")
# The screenshot is the README's picture of the window, published under the same path, with
# its real size.
for image in component.findall("screenshots/screenshot/image"):
    # The picture of this very release: its tag, made when the release is.
    if f"/v{version}/" not in image.text:
        problems.append(f"the screenshot {image.text} is not at the release's tag v{version}")
    path = re.sub(r"^https://[^/]+/[^/]+/[^/]+/[^/]+/", "", image.text)
    if not os.path.isfile(f"{source_dir}/{path}"):
        problems.append(f"the screenshot {image.text} is not a file of the source tree")
        continue
    size = subprocess.run(["file", "-b", f"{source_dir}/{path}"], capture_output=True, text=True)
    if f"{image.get('width')} x {image.get('height')}," not in size.stdout:
        problems.append(f"the screenshot's size is not {image.get('width')} x {image.get('height')}")
for problem in problems:
    print(f"FAIL: metainfo: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
EOF

# --- The documents: a machine-readable copyright, the changelog of this very version.
head -1 "$root/usr/share/doc/ostrivel/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
gzip -dc "$root/usr/share/doc/ostrivel/changelog.Debian.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$package_version" ] ||
    fail "the changelog's newest entry is $changelog_version, the package $package_version"
for page in ostrivel ostrivel-print; do
    gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep "^\.TH $(tr a-z- A-Z- <<<"$page") 1 " >/dev/null ||
        fail "the manual page $page.1.gz does not start as a page of section 1"
done

# --- The completion: parses, is found where bash-completion looks, and completes.
completion=$root/usr/share/bash-completion/completions/ostrivel-print
bash -n "$completion" || fail "the completion does not parse"
completed=$(XDG_DATA_DIRS=$root/usr/share BASH_COMPLETION_USER_DIR=$work/none bash -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion ostrivel-print || exit 1
    function=$(complete -p ostrivel-print | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
    COMP_WORDS=(ostrivel-print --columns = ""); COMP_CWORD=3
    COMP_LINE="ostrivel-print --columns="; COMP_POINT=${#COMP_LINE}
    "$function" ostrivel-print "" =
    echo "${COMPREPLY[*]}"' 2>&1)
[ "$completed" = "1 2 4" ] || fail "the installed completion gives '$completed' for --columns="

# The upstream changelog is the NEWS of the sources.
gzip -dc "$root/usr/share/doc/ostrivel/changelog.gz" | cmp -s - "$source_dir/NEWS" ||
    fail "the upstream changelog is not the NEWS"
# The Debian changelog names the distribution the package is built for.
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Distribution)" = bookworm ] ||
    fail "the Debian changelog's newest entry is not for bookworm"

# --- The debug symbols: a -dbgsym package holding the programs' debug files by build ID.
dbgsym=$work/out/ostrivel-dbgsym_${version}_$arch.deb
if [ -f "$dbgsym" ]; then
    # (Listed first: grep -q stopping early would end dpkg-deb with SIGPIPE.)
    dpkg-deb -c "$dbgsym" >"$work/dbgsym-contents"
    for program in ostrivel ostrivel-print; do
        build_id=$(file -b "$root/usr/bin/$program" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
        grep -q "usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" "$work/dbgsym-contents" ||
            fail "the -dbgsym package lacks the debug file of $program (build ID $build_id)"
    done
else
    fail "no ostrivel-dbgsym_${version}_$arch.deb"
fi

# --- lintian --pedantic on the source package and the binary ones: no tag at all that the
# package does not override with its reason. (--show-overrides would make lintian count the
# overridden tags as failures.) lintian leaves a cache file in TMPDIR: it gets the script's own
# folder.
TMPDIR=$work lintian --pedantic --fail-on error,warning,info,pedantic --info \
    "$work/out/ostrivel_${version}_$arch.changes" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports the tags below"
grep -v 'running with root privileges' "$work/lintian.log" >&2

if [ $failures -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$(basename "$deb"): $(wc -l <<<"$files") files, all checks passed"
