#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the window, read through AT-SPI (the interface Orca and the other
# Linux screen readers use) on a private X server and a private D-Bus session: every control has
# a role and a name without padding, the folder tree tells each folder's level, the status bar's
# text can be read and a run sends its changes as events, and the cancel field is a button.
# Exits 77, saying why, where the machine lacks what it needs.
# Usage: window-atspi.sh OSTRIVEL [COUNTS_FILE]
set -uo pipefail
program=$1
counts=${2:-}
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb" >&2; exit 77; }
command -v dbus-run-session >/dev/null || { echo "skipped: no dbus-run-session (dbus-daemon)" >&2; exit 77; }
# Debian's Python, which has the GObject bindings, even where another python3 comes first.
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    { echo "skipped: no AT-SPI for Python (gir1.2-atspi-2.0, python3-gi)" >&2; exit 77; }
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] ||
    { echo "skipped: no accessibility bus (at-spi2-core)" >&2; exit 77; }
source "$(dirname "$0")/../support/xvfb-harness.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-atspi.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/alpha/beta/gamma" "$work/home"
for i in $(seq 1 40); do echo "$i" >"$work/tree/alpha/beta/gamma/file$i.txt"; done
echo x >"$work/tree/alpha/beta/one.txt"
xvfb_start 1024x768x24 || exit 1
# In English, whatever the caller's language: the checks name the controls.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 HOME="$work/home" LANGUAGE=
export NO_AT_BRIDGE=0 GTK_MODULES=
dbus-run-session -- "$python" "$(dirname "$0")/window_atspi.py" "$program" \
    "$work/tree/alpha/beta" "$work" "$counts"
status=$?
if [ "$status" -ne 0 ]; then
    echo "the X server ($DISPLAY) said:" >&2
    cat "$XVFB_DIR/log" >&2
fi
exit "$status"
