#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The options come from one table in the program (--list-options writes it out): --help, the man
# page's OPTIONS section and the README's option block each list exactly its options.
source "$(dirname "$0")/lib.sh"

run --list-options
expect_rc 0 "--list-options"
[ -s "$WORK/out" ] || fail "--list-options wrote nothing"
cp "$WORK/out" "$WORK/table"
run --help
cp "$WORK/out" "$WORK/help"

python3 - "$WORK/table" "$WORK/help" "$ROOT/cli/ostrivel-print.1" "$ROOT/README.md" <<'PY' ||
import re, sys
table_file, help_file, man_file, readme_file = sys.argv[1:]
problems = []
table = {}  # long name: (short, argument, group)
for line in open(table_file, encoding="utf-8"):
    long, short, argument, _takes, group = line.rstrip("\n").split("\t")
    table[long] = (short, argument, group)

def compare(where, found, expected):
    for name in sorted(set(expected) - set(found)):
        problems.append(f"{where} lacks {name}")
    for name in sorted(set(found) - set(expected)):
        problems.append(f"{where} lists {name}, which the program does not have")
    for name in sorted(set(found) & set(expected)):
        if found[name] != expected[name]:
            problems.append(f"{where} gives {name} as {found[name]}, the program as {expected[name]}")

# --help: each option's form, short name and argument included, starts a line.
help_text = open(help_file, encoding="utf-8").read()
help_options = {}
for match in re.finditer(r"^  (?:(-\w), |    )(--[\w-]+)(?:=(\w+))?", help_text, re.M):
    help_options[match[2]] = (match[1] or "", match[3] or "")
compare("--help", help_options, {k: v[:2] for k, v in table.items()})

# The man page: the tag line after each .TP of the OPTIONS section.
man = open(man_file, encoding="utf-8").read()
section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", man, re.M | re.S)[1]
man_options = {}
for tag in re.findall(r"^\.TP\n(.*)$", section, re.M):
    tag = tag.replace("\\-", "-").replace("\\fR", "").replace("\\fP", "").replace('"', "")
    match = re.match(r"\.BI? (?:(-\w) +(\w+) *, +)?(--[\w-]+)(?:= *(\w+))?$", tag)
    if not match:
        problems.append(f"the man page's option tag '{tag}' is not understood")
        continue
    man_options[match[3]] = (match[1] or "", match[4] or match[2] or "")
compare("the man page", man_options, {k: v[:2] for k, v in table.items()})

# The README's block lists the listing and output options, with their short names.
readme = open(readme_file, encoding="utf-8").read()
block = re.search(r"^```\nostrivel-print \[OPTION\].*?\n(.*?)^```", readme, re.M | re.S)[1]
readme_options = {m[2]: m[1] or "" for m in re.finditer(r"(?:(-\w), )?(--[\w-]+)", block)}
compare("the README's option block", readme_options,
        {k: v[0] for k, v in table.items() if v[2] in ("listing", "output")})

for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
    fail "the option texts do not match the program's table"

# --help fits a terminal of 80 columns.
awk 'length($0) > 80 { print "--help line " NR " is " length($0) " columns wide: " $0; bad = 1 }
     END { exit bad }' "$WORK/help" >&2 || fail "--help has lines wider than 80 columns"

# Every exit status the README gives is in --help's list, and in the man page's.
python3 - "$WORK/help" "$ROOT/cli/ostrivel-print.1" "$ROOT/README.md" <<'PY' ||
import re, sys
help_text, man, readme = (open(f, encoding="utf-8").read() for f in sys.argv[1:])
sentence = re.search(r"The exit status is (.*?)\.\s", readme, re.S)
if not sentence:
    sys.exit("the README gives no exit statuses")
listed = set(re.findall(r"\b(\d+)\b", sentence[1]))
in_help = set(re.findall(r"^  (\d+)  ", help_text.split("Exit status:", 1)[-1], re.M))
in_man = set(re.findall(r"^\.B (\d+)$", man.split(".SH EXIT STATUS", 1)[-1].split(".SH ", 1)[0], re.M))
problems = [f"--help lacks exit status {s}" for s in sorted(listed - in_help)]
problems += [f"the man page lacks exit status {s}" for s in sorted(listed - in_man)]
problems += [f"--help gives exit status {s}, which the README does not" for s in sorted(in_help - listed)]
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems or len(listed) < 4 else 0)
PY
    fail "the exit statuses of --help, the man page and the README differ"

# --list-options is for scripts, not for the user's --help.
grep -q -- "--list-options" "$WORK/help" && fail "--help shows --list-options"
finish
