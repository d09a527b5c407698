#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window starts on a real X server (Xvfb) and paints itself: the screenshot tool saves PNGs of
# it in the default theme and in a dark one, each as large as the window's layout; the dark one
# is dark, with light text. The preview of the folder it starts in is a picture as large, and so
# are the window, the print dialog, the export dialog and the preview in German and French. Where
# adwaita-qt6 is installed, the window is also taken in its light and dark styles. The program
# itself, started there on a folder, names its window with the class its desktop entry gives.
# Usage: window-screenshot.sh OSTRIVEL_SCREENSHOT [OSTRIVEL DESKTOP_ENTRY]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "no Xvfb" >&2; exit 77; }
source "$(dirname "$0")/../support/xvfb-harness.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
xvfb_start 1024x768x24 || exit 1
export QT_QPA_PLATFORM=xcb LANGUAGE=
"$1" "$work/window.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
"$1" --dark "$work/window-dark.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
"$1" --preview "$work/preview.png" \
    >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
pictures=("$work/window.png" light "$work/window-dark.png" dark "$work/preview.png" light)
# The window, its print dialog, its export dialog and its preview in German and French, as
# LANGUAGE chooses them.
for language in de fr; do
    for mode in window print-dialog export-dialog preview; do
        flag=()
        [ "$mode" != window ] && flag=("--$mode")
        LANGUAGE=$language "$1" "${flag[@]}" "$work/$mode-$language.png" \
            >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
        pictures+=("$work/$mode-$language.png" light)
    done
done
if compgen -G "/usr/lib/*/qt6/plugins/styles/*adwaita*" >/dev/null; then
    for style in Adwaita Adwaita-Dark; do
        "$1" -style "$style" \
            "$work/window-$style.png" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    done
    pictures+=("$work/window-Adwaita.png" light "$work/window-Adwaita-Dark.png" dark)
else
    echo "adwaita-qt6 is not installed: no pictures in its styles" >&2
fi

# The window's class, as docks match it to the desktop entry's StartupWMClass.
if [ $# -ge 3 ] && command -v xprop >/dev/null; then
    wanted=$(sed -n 's/^StartupWMClass=//p' "$3")
    mkdir -p "$work/folder"
    bash -c '
        "$1" "$2" >"$3" 2>&1 &
        program=$!
        # Until the window has its class, however long a loaded machine takes to start the
        # program; the bound only stops a program that never shows one. The window may be
        # found by its name a moment before the class is set on it ("WM_CLASS:  not found.").
        for _ in $(seq 600); do
            class=$(xprop -name Ostrivel WM_CLASS 2>/dev/null)
            [[ $class == *"WM_CLASS("*") = "* ]] && break
            kill -0 "$program" 2>/dev/null || break
            sleep 0.1
        done
        kill "$program"
        wait "$program" 2>/dev/null
        echo "$class"' class "$2" "$work/folder" "$work/log" >"$work/class" 2>&1
    grep -q "\"$wanted\"\$" "$work/class" || {
        echo "WM_CLASS is not the desktop entry's \"$wanted\": $(cat "$work/class")" >&2
        cat "$work/log" >&2
        exit 1
    }
    echo "WM_CLASS: $(cat "$work/class")"
fi

python3 - "${pictures[@]}" <<'PY' || exit 1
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

args = sys.argv[1:]
for path, dark in ((args[i], args[i + 1] == "dark") for i in range(0, len(args), 2)):
    width, height, channels, rows = read_png(path)
    # The layout is 692 x 529 design pixels plus the menu bar, scaled by the desktop font; the
    # print dialog is smaller.
    if width < (300 if "print-dialog" in path else 400) or height < (150 if "print-dialog" in path else 300):
        sys.exit(f"{path}: the picture is only {width} x {height}")
    values = [lightness(rows, channels, x, y) for y in range(0, height, 3) for x in range(0, width, 3)]
    dark_share = sum(v < 100 for v in values) / len(values)
    light_share = sum(v > 170 for v in values) / len(values)
    if dark and (dark_share < 0.6 or light_share < 0.002):
        sys.exit(f"{path}: not a dark window with light text ({dark_share:.0%} dark, {light_share:.1%} light)")
    if not dark and dark_share > 0.4:
        sys.exit(f"{path}: the default theme came out dark ({dark_share:.0%})")
    print(f"{path.rsplit('/', 1)[-1]}: {width} x {height}, {dark_share:.0%} dark")
PY
