#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print's command line: --help, --version, and a clear message with exit code 1 for
# every wrong option, value or directory, before anything is printed.
source "$(dirname "$0")/lib.sh"

run --help
expect_rc 0 "--help"
grep -q '^Usage: ostrivel-print \[OPTION\]... \[DIRECTORY\]' "$WORK/out" || fail "--help lacks the usage line"
for option in --pattern --fields --sort --descending --columns --font --size --no-subdirs \
    --dirs-only --output --printer --resolution --paper --landscape --timeout --help --version; do
    grep -q -- "$option" "$WORK/out" || fail "--help does not describe $option"
done

run --version
expect_rc 0 "--version"
head -1 "$WORK/out" | grep -Eq '^ostrivel-print \(Ostrivel\) [0-9]+\.[0-9]+' ||
    fail "--version's first line: $(head -1 "$WORK/out")"

mkdir "$WORK/dir"
touch "$WORK/file"
# Each case: the arguments (one string, split at blanks), then what standard error must hold.
cases=(
    "--bogus|unrecognized option '--bogus'"
    "-x|invalid option -- 'x'"
    "--size|option '--size' requires an argument"
    "--size=7|invalid argument '7' for '--size'"
    "--size=13|invalid argument '13' for '--size'"
    "--size=ten|invalid argument 'ten' for '--size'"
    "--columns=3|invalid argument '3' for '--columns'"
    "--sort=name|invalid argument 'name' for '--sort'"
    "--fields=short,path|invalid argument 'path' for '--fields'"
    "--resolution=71|invalid argument '71' for '--resolution'"
    "--resolution=4801|invalid argument '4801' for '--resolution'"
    "--paper=A6|invalid argument 'A6' for '--paper'"
    "--timeout=0|invalid argument '0' for '--timeout'"
    "--timeout=86401|invalid argument '86401' for '--timeout'"
    "--timeout=5s|invalid argument '5s' for '--timeout'"
    "--paper=A6|Valid arguments are: A3, A4, A5, B5, Letter, Legal, Executive, Tabloid"
    "-o $WORK/a.pdf -P office|'--output' and '--printer' cannot be used together"
    "$WORK/dir $WORK/dir|extra operand '$WORK/dir'"
    "-o $WORK/a.pdf $WORK/missing|cannot access '$WORK/missing': No such file or directory"
    "-o $WORK/a.pdf $WORK/file|'$WORK/file' is not a directory"
    "-o $WORK/a.pdf --font=NoSuchFamilyAnywhere $WORK/dir|no font family named 'NoSuchFamilyAnywhere'"
)
for case in "${cases[@]}"; do
    args=${case%%|*}
    message=${case#*|}
    # shellcheck disable=SC2086  # the arguments are meant to be split
    run $args
    expect_rc 1 "$args"
    expect_err "$message" "$args"
    [ -s "$WORK/out" ] && fail "$args: wrote to standard output"
done
# Usage errors point to --help, as GNU programs do.
run --size=13
expect_err "Try 'ostrivel-print --help' for more information." "--size=13"
[ -e "$WORK/a.pdf" ] && fail "a refused run left $WORK/a.pdf"

finish
