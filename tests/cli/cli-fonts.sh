#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The printing font of ostrivel-print: a family that is not installed under the name given but
# that fontconfig replaces with one of the same metrics (Arial, Helvetica, Times New Roman, Courier
# New) prints in that family, and so does the default (Arial); a name fontconfig can only meet
# with a generic fallback stays an error. Fontconfig's answers are asked here, not written in.
source "$(dirname "$0")/lib.sh"
command -v fc-match >/dev/null && command -v pdffonts >/dev/null || exit 77

mkdir -p "$WORK/tree"
for f in one.txt two.txt three.txt; do echo x >"$WORK/tree/$f"; done

# The family fontconfig answers for a name, and the one it falls back to for no known name.
answer() { fc-match -f '%{family[0]}' "$1"; }
fallback=$(answer "No Such Family Anywhere")

# The fonts the PDF embeds, as their PostScript names without the subset tag.
embedded() { pdffonts "$1" 2>/dev/null | awk 'NR > 2 {sub(/^[A-Z]+\+/, "", $1); print $1}'; }

# expect_font PDF FAMILY WHAT: PDF embeds FAMILY (its name without blanks) and nothing else.
expect_font() {
    local want=${2// /} font
    local fonts
    fonts=$(embedded "$1")
    [ -n "$fonts" ] || { fail "$3: no font in the PDF"; return; }
    while read -r font; do
        case $font in
            "$want"*) ;;
            *) fail "$3: the PDF embeds $font, expected $2" ;;
        esac
    done <<<"$fonts"
}

checked=0
for name in "Arial" "Helvetica" "Times New Roman" "Courier New"; do
    family=$(answer "$name")
    if fc-list : family | grep -x "$name" >/dev/null; then
        continue  # installed under its own name: nothing is substituted
    fi
    if [ "$family" = "$fallback" ]; then
        echo "no metric-compatible family for $name here" >&2
        continue
    fi
    run -o "$WORK/$name.pdf" --font="$name" "$WORK/tree"
    expect_rc 0 "--font=$name"
    expect_font "$WORK/$name.pdf" "$family" "--font=$name"
    checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "no substituted family to check" >&2; exit 77; }

# Without --font the listing prints as --font=Arial does.
arial=$(answer Arial)
if ! fc-list : family | grep -x Arial >/dev/null && [ "$arial" != "$fallback" ]; then
    run -o "$WORK/default.pdf" "$WORK/tree"
    expect_rc 0 "the default font"
    expect_font "$WORK/default.pdf" "$arial" "the default font"
fi

# A family that several foundries make is named by its plain name and prints upright.
multi=$(fc-list : family foundry | awk -F: '{print $1}' | sort | uniq -d | grep -v , | head -n 1)
if [ -n "$multi" ]; then
    run -o "$WORK/multi.pdf" --font="$multi" "$WORK/tree"
    expect_rc 0 "--font=$multi"
    if embedded "$WORK/multi.pdf" | grep -Eqi 'italic|oblique'; then
        fail "--font=$multi printed in a slanted style: $(embedded "$WORK/multi.pdf" | tr '\n' ' ')"
    fi
fi

# A name that only meets a generic fallback is refused, and nothing is written.
run -o "$WORK/none.pdf" --font="No Such Family Anywhere" "$WORK/tree"
expect_rc 1 "--font of a name with no substitute"
expect_err "no font family named 'No Such Family Anywhere'" "--font of a name with no substitute"
[ ! -e "$WORK/none.pdf" ] || fail "a refused font left a PDF"

# Names with characters no installed face has print U+FFFD, and the run says so once, exit 0;
# a run without such names says nothing of it.
if ! fc-list ':charset=1e900' file | grep . >/dev/null && ! fc-list ':charset=10fffd' file | grep . >/dev/null; then
    mkdir -p "$WORK/unseen/x$(printf '\U0010FFFD')"
    touch "$WORK/unseen/$(printf '\U0001E900\U0001E901').txt" "$WORK/unseen/plain.txt"
    run -o "$WORK/unseen.pdf" --font="Liberation Sans" "$WORK/unseen"
    expect_rc 0 "names with characters no face has"
    expect_err "2 names have characters that no installed font has" "the notice"
    [ "$(grep -c 'no installed font' "$WORK/err")" -eq 1 ] || fail "the notice is not said once"
    pdftotext "$WORK/unseen.pdf" - | grep -F "$(printf '\uFFFD\uFFFD').txt" >/dev/null ||
        fail "the name does not read back with U+FFFD"
    run -o "$WORK/seen.pdf" --font="Liberation Sans" "$WORK/tree"
    grep -q 'no installed font' "$WORK/err" && fail "a run with every character shown warned"
fi

finish
