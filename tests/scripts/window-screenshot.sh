#!/usr/bin/env bash
# The window starts on a real X server (Xvfb) and paints itself: the screenshot tool saves PNGs of
# it in the default theme and in a dark one, each as large as the window's layout; the dark one
# is dark, with light text.
# Usage: window-screenshot.sh OSTRIVEL_SCREENSHOT
set -uo pipefail
command -v xvfb-run >/dev/null || { echo "no xvfb-run" >&2; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$1" "$work/window.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" "$1" --dark "$work/window-dark.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
python3 - "$work/window.png" "$work/window-dark.png" <<'PY' || exit 1
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None:
        sys.exit(f"{path}: unexpected PNG format (depth {depth}, colour type {colour})")
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows

def lightness(rows, channels, x, y):
    r, g, b = rows[y][x * channels:x * channels + 3]
    return (max(r, g, b) + min(r, g, b)) // 2

for path, dark in ((sys.argv[1], False), (sys.argv[2], True)):
    width, height, channels, rows = read_png(path)
    # The layout is 692 x 529 design pixels plus the menu bar, scaled by the desktop font.
    if width < 400 or height < 300:
        sys.exit(f"{path}: the picture is only {width} x {height}")
    values = [lightness(rows, channels, x, y) for y in range(0, height, 3) for x in range(0, width, 3)]
    dark_share = sum(v < 100 for v in values) / len(values)
    light_share = sum(v > 170 for v in values) / len(values)
    if dark and (dark_share < 0.6 or light_share < 0.005):
        sys.exit(f"{path}: not a dark window with light text ({dark_share:.0%} dark, {light_share:.1%} light)")
    if not dark and dark_share > 0.4:
        sys.exit(f"{path}: the default theme came out dark ({dark_share:.0%})")
    print(f"{path.rsplit('/', 1)[-1]}: {width} x {height}, {dark_share:.0%} dark")
PY
