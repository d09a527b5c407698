#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The HTML export in a real browser (headless Chromium): the page loads with its script and
# without errors, the totals read from the rendered DOM are the listing's, and its screenshots
# in the light and the dark preference are pages of dark text on light and light text on dark,
# and printed, a long table repeats its header row on every page.
# The screenshots stay in OSTRIVEL_SHOTS when that names a folder, to be looked at.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
BROWSER=$(command -v chromium || command -v chromium-browser) || { echo "needs chromium"; exit 77; }
PYTHON=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import html5lib" 2>/dev/null; then
        PYTHON=$candidate
        break
    fi
done
[ -n "$PYTHON" ] || { echo "needs python3-html5lib"; exit 77; }

"$PYTHON" "$HERE/check_exports.py" make "$WORK/tree" || { fail "the fixture could not be made"; finish; }
mktree "$WORK/tree/projects" --files 120 --seed 9 --max-depth 2
run -o "$WORK/listing.html" "$WORK/tree"
[ -s "$WORK/listing.html" ] || { fail "no HTML was written"; finish; }
run -o "$WORK/listing.json" "$WORK/tree"

# browser ARGS...: Chromium without a profile of the user's, network or updates; root needs
# --no-sandbox.
browser() {
    local profile
    profile=$(mktemp -d "$WORK/profile.XXXXXX")
    local sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    "$BROWSER" --headless --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$profile" "${sandbox[@]}" \
        "$@" 2>>"$WORK/browser.log" </dev/null
}

browser --dump-dom "file://$WORK/listing.html" >"$WORK/dom.html" || fail "the browser could not load the page"
browser --window-size=1100,900 --screenshot="$WORK/light.png" "file://$WORK/listing.html" >/dev/null
browser --window-size=1100,900 --force-dark-mode --screenshot="$WORK/dark.png" \
    "file://$WORK/listing.html" >/dev/null

"$PYTHON" - "$WORK/dom.html" "$WORK/listing.json" "$WORK/light.png" "$WORK/dark.png" <<'PY' ||
import json, struct, sys, zlib
import html5lib

dom_file, json_file, light, dark = sys.argv[1:]
problems = []
doc = json.load(open(json_file, encoding="utf-8"))
root = html5lib.parse(open(dom_file, "rb"), namespaceHTMLElements=False)
text = lambda e: "".join(e.itertext())
counts = lambda c: f"{c['files']:,} files;  {c['bytes']:,} bytes"

total = root.find(".//p[@id='total']")
if total is None or text(total) != "Total: " + counts(doc["total"]):
    problems.append(f"the rendered total is {total is not None and text(total)!r}")
sums = [text(p) for p in root.iter("p") if p.get("class") == "sum"]
if sums != [counts(d["subtotal"]) for d in doc["directories"]]:
    problems.append("the rendered subtotals are not the listing's")
# The script ran: it marks every sortable header.
headers = list(root.iter("th"))
if not headers or any(th.get("data-sort") is None for th in headers):
    problems.append("the sort script did not run over the tables' headers")
if any(e.tag == "img" for e in root.iter()):
    problems.append("a name became an element")

def brightness(png):
    """Mean brightness (0-255) of an 8-bit RGB or RGBA PNG."""
    data = open(png, "rb").read()
    pos, chunks, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw, stride = zlib.decompress(chunks), width * channels
    previous, total, count = bytearray(stride), 0, 0
    for row in range(height):
        kind = raw[row * (stride + 1)]
        line = bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if row % 8 == 0:
            total += sum(line[j] for j in range(0, stride, channels * 4))
            count += len(range(0, stride, channels * 4))
    return total / count

for png, low, high in ((light, 200, 256), (dark, 0, 60)):
    value = brightness(png)
    if not low <= value < high:
        problems.append(f"{png}: mean brightness {value:.0f}, expected {low} to {high}")
for p in problems:
    print("FAIL:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
    fail "the page in the browser is not the listing"
# Printed from the browser, a table longer than a page has its header row on every page it
# reaches.
mkdir "$WORK/long"
for i in $(seq 1 150); do printf x >"$WORK/long/file$i.txt"; done
run -o "$WORK/long.html" "$WORK/long"
browser --no-pdf-header-footer --print-to-pdf="$WORK/long.pdf" "file://$WORK/long.html" >/dev/null
pages=$(pdf_pages "$WORK/long.pdf")
[ "${pages:-0}" -ge 3 ] || fail "150 rows printed on ${pages:-0} pages"
for ((page = 1; page <= ${pages:-0}; page++)); do
    text=$(pdftotext -f "$page" -l "$page" "$WORK/long.pdf" - 2>/dev/null)
    if grep -qi "file[0-9]*\.txt" <<<"$text" && ! grep -q "Short Name" <<<"$text"; then
        fail "printed page $page has rows but no header row"
    fi
done
if [ -n "${OSTRIVEL_SHOTS:-}" ] && [ -d "$OSTRIVEL_SHOTS" ]; then
    cp "$WORK/light.png" "$WORK/dark.png" "$OSTRIVEL_SHOTS/"
fi
finish
