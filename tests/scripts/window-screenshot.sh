#!/usr/bin/env bash
# The window starts on a real X server (Xvfb) and paints itself: the screenshot tool saves a PNG
# of it, which must be as large as the window's layout, and one of the print preview of the
# folder it started in.
# Usage: window-screenshot.sh OSTRIVEL_SCREENSHOT
set -uo pipefail
command -v xvfb-run >/dev/null || { echo "no xvfb-run" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$1" "$work/window.png" "$work/preview.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
python3 - "$work/window.png" "$work/preview.png" <<'PY' || exit 1
import struct, sys
for name in sys.argv[1:]:
    data = open(name, "rb").read(32)
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{name} is not a PNG")
    width, height = struct.unpack(">II", data[16:24])
    # The layout is 692 x 529 design pixels plus the menu bar, scaled by the desktop font.
    if width < 400 or height < 300:
        sys.exit(f"{name} is only {width} x {height}")
    print(f"{name}: {width} x {height}")
PY
