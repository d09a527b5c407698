#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The German and French catalogues translate every text of the sources as they are now: lupdate
# brings a copy of each up to date and lrelease must report no unfinished entry; the English one
# has a translation for every plural form. Every translated text keeps the place markers (%1, %n)
# and the single access key of its source.
# Usage: translations-complete.sh LUPDATE LRELEASE SOURCE_DIR
set -uo pipefail
lupdate=$1 lrelease=$2 source=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-ts.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
mapfile -t sources < <(find "$source"/{window,window/printing,widgets,about,app,cli,job,engine/*,print,print/*,pdf,exports} \
    -maxdepth 1 \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
for language in de fr en; do
    cp "$source/translations/ostrivel_$language.ts" "$work/"
    options=(-no-obsolete -locations none -no-ui-lines)
    [ "$language" = en ] && options+=(-pluralonly)
    "$lupdate" "${options[@]}" -I "$source" "${sources[@]}" -ts "$work/ostrivel_$language.ts" \
        >"$work/lupdate-$language.log" 2>&1 || { cat "$work/lupdate-$language.log" >&2; exit 1; }
    "$lrelease" "$work/ostrivel_$language.ts" -qm "$work/ostrivel_$language.qm" \
        >"$work/lrelease-$language.log" 2>&1 || { cat "$work/lrelease-$language.log" >&2; exit 1; }
    report=$(grep -E 'Generated [0-9]+ translation' "$work/lrelease-$language.log")
    echo "$language: $report"
    [[ $report == *"and 0 unfinished"* ]] || fail "$language has unfinished entries: $report"
    ! grep -q 'untranslated source text' "$work/lrelease-$language.log" ||
        fail "$language: $(grep 'untranslated source text' "$work/lrelease-$language.log")"
    cmp -s "$work/ostrivel_$language.ts" "$source/translations/ostrivel_$language.ts" ||
        fail "translations/ostrivel_$language.ts is not up to date with the sources (build the target update_translations):
$(diff "$source/translations/ostrivel_$language.ts" "$work/ostrivel_$language.ts" | head -20)"
done
python3 - "$work"/ostrivel_de.ts "$work"/ostrivel_fr.ts <<'PY' || failures=$((failures + 1))
import re, sys, xml.etree.ElementTree as ET
bad = 0
def markers(text):
    return sorted(re.findall(r"%L?[0-9n]", text or ""))
def keys(text):
    return len(re.findall(r"&(?!&)", (text or "").replace("&&", "")))
for path in sys.argv[1:]:
    for message in ET.parse(path).getroot().iter("message"):
        source = message.find("source").text
        translation = message.find("translation")
        forms = [f.text for f in translation.findall("numerusform")] or [translation.text]
        for form in forms:
            if markers(form) != markers(source) or keys(form) != keys(source):
                print(f"FAIL: {path.rsplit('/', 1)[-1]}: {source!r} -> {form!r}", file=sys.stderr)
                bad = 1
sys.exit(bad)
PY
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
