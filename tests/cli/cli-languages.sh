#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print speaks the language of LANG, from the catalogues of the build tree: --help whole,
# with the English one's option forms in its order and its exit statuses, within 80 columns;
# --version's notice; a usage error; the print layer's messages; the notice of characters that
# no installed font has. --list-options, which scripts read, and the option names stay English in
# every language.
source "$(dirname "$0")/lib.sh"

# As a user's session sets the language: LANG alone, whether or not the system has that locale.
said_in() {
    local locale=$1
    shift
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$locale" "$CLI" "$@" >"$WORK/out" \
        2>"$WORK/err" </dev/null
    RC=$?
}

said_in C.UTF-8 --help
cp "$WORK/out" "$WORK/help-en"
said_in C.UTF-8 --list-options
cp "$WORK/out" "$WORK/table-en"
said_in C.UTF-8 --version
cp "$WORK/out" "$WORK/version-en"
said_in en_GB.UTF-8 --help
cmp -s "$WORK/out" "$WORK/help-en" || fail "--help under en_GB differs from the built-in English"

mkdir "$WORK/tree" "$WORK/private"
# A name with a character of the private use area, which no font has.
touch "$WORK/private/$(printf '\xee\x80\x80').txt"
# locale, first words of --help, a usage error, a file that cannot be written, no print server,
# the notice of characters that no font has
while IFS='|' read -r locale usage badSize cannotWrite noServer noFont; do
    said_in "$locale" --help
    expect_rc 0 "$locale --help"
    cp "$WORK/out" "$WORK/help"
    grep -q "^$usage ostrivel-print \[OPTION\]" "$WORK/help" ||
        fail "$locale: --help does not begin with '$usage': $(head -1 "$WORK/help")"
    python3 - "$WORK/help-en" "$WORK/help" <<'PY' || fail "$locale: --help is not laid out as the English one"
import re, sys
english, translated = (open(f, encoding="utf-8").read() for f in sys.argv[1:])
form = re.compile(r"^  (?:-\w, |    )--[\w-]+(?:=\w+)?(?= |$)", re.M)
status = re.compile(r"^  (\d+) +\S", re.M)
problems = []
if translated == english:
    problems.append("it is the English text")
if form.findall(translated) != form.findall(english):
    problems.append(f"its option forms are {form.findall(translated)}")
if status.findall(translated) != status.findall(english):
    problems.append(f"its exit statuses are {status.findall(translated)}")
lines = translated.splitlines()
for number, line in enumerate(lines, 1):
    if len(line) > 80:
        problems.append(f"line {number} is {len(line)} columns wide: {line}")
# Between the first and the last option, a line is an option, a heading, empty, or a
# description's further line in the descriptions' column.
forms = [n for n, line in enumerate(lines) if form.match(line)]
for line in lines[forms[0]:forms[-1]]:
    if line and line[0] == " " and not form.match(line) and not line.startswith(" " * 27):
        problems.append(f"a description leaves its column: {line!r}")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY

    said_in "$locale" --list-options
    cmp -s "$WORK/out" "$WORK/table-en" || fail "$locale: --list-options is not the English table"
    said_in "$locale" --version
    [ "$(head -1 "$WORK/out")" = "$(head -1 "$WORK/version-en")" ] ||
        fail "$locale: --version names the program as $(head -1 "$WORK/out")"
    cmp -s "$WORK/out" "$WORK/version-en" && fail "$locale: --version's notice is in English"

    said_in "$locale" --size=99 "$WORK/tree"
    expect_rc 1 "$locale --size=99"
    expect_err "$badSize" "$locale --size=99"
    said_in "$locale" -o "$WORK/missing/list.pdf" "$WORK/tree"
    expect_rc 1 "$locale, a PDF into a missing folder"
    expect_err "${cannotWrite/NAME/$WORK/missing/list.pdf}" "$locale, a PDF into a missing folder"
    said_in "$locale" -o "$WORK/missing/list.csv" "$WORK/tree"
    expect_rc 1 "$locale, an export into a missing folder"
    expect_err "${cannotWrite/NAME/$WORK/missing/list.csv}" "$locale, an export into a missing folder"
    # Port 1 refuses at once: no server runs there.
    CUPS_SERVER=127.0.0.1:1 said_in "$locale" -P office "$WORK/tree"
    expect_rc 1 "$locale, no print server"
    expect_err "$noServer" "$locale, no print server"
    [ -z "$(ls -A "$WORK/tree")" ] || fail "$locale: a run left $(ls -A "$WORK/tree")"
    said_in "$locale" -o "$WORK/private.pdf" "$WORK/private"
    expect_rc 0 "$locale, a name no font has"
    expect_err "ostrivel-print: $noFont" "$locale, a name no font has"
done <<'CASES'
de_DE.UTF-8|Aufruf:|ungültiges Argument „99“ für „--size“|„NAME“ kann nicht geschrieben werden|Das Drucksystem unter 127.0.0.1:1 ist nicht erreichbar|1 Name enthält Zeichen, die keine installierte Schrift hat
fr_FR.UTF-8|Utilisation :|argument « 99 » invalide pour « --size »|impossible d’écrire « NAME »|Impossible de joindre le système d’impression à 127.0.0.1:1|1 nom contient des caractères qu’aucune police installée n’a
CASES
finish
