#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need, and only those missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-tidy
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libicu-dev libcups2-dev
    libharfbuzz-dev libfontconfig-dev libfreetype-dev libdeflate-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libqt6svg6
    poppler-utils qpdf qt6-pdf-dev xvfb xauth openbox python3 python3-icu python3-html5lib
    adwaita-qt6 chromium jq
    cups cups-ipp-utils printer-driver-cups-pdf ghostscript fontconfig
    fonts-liberation2 fonts-dejavu-core
    fonts-wqy-microhei fonts-symbola
    librsvg2-bin dpkg-dev debhelper file lintian appstream desktop-file-utils acl
    bash-completion zsh fish reuse
    clang-14 libclang-rt-14-dev
    libfuse3-dev fuse3 dosfstools
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    at-spi2-core gir1.2-atspi-2.0 python3-gi dbus-daemon xdotool
)
case "${1:-}" in
    # The benchmarks (scripts/bench-*.sh): GNU time for peak memory; enscript and Ghostscript for
    # bench-print.sh's comparison; libfaketime for scripts/compare-outputs.sh, which runs the
    # program under a frozen clock. bench-walk.sh needs only time beside what the tests need.
    --bench) packages+=(enscript ghostscript time faketime) ;;
    # scripts/test-under-load.sh: the suite with every processor kept busy.
    --load) packages+=(stress-ng) ;;
    --debian-root) packages+=(mmdebstrap) ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep 'install ok installed' >/dev/null || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
