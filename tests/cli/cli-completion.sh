#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of ostrivel-print against the program itself: every option that --help
# and the option table (--list-options) name is completed and nothing else is, the options that
# take a value complete as "--name=", every fixed value of the table is offered and nothing the
# program refuses, fonts come from fc-list, queues from lpstat -e, and the operand completes
# directories only.
# Usage: cli-completion.sh PATH-TO-ostrivel-print PATH-TO-COMPLETION-FILE
source "$(dirname "$0")/lib.sh"
completion=${2:?usage: $0 PATH-TO-ostrivel-print PATH-TO-COMPLETION-FILE}
loader=/usr/share/bash-completion/bash_completion
[ -r "$loader" ] || { echo "bash-completion is not installed" >&2; exit 77; }

bash -n "$completion" || { echo "FAIL: the completion file does not parse" >&2; exit 1; }
source "$loader"
source "$completion"
completion=$(complete -p ostrivel-print 2>/dev/null) || { echo "FAIL: nothing completes ostrivel-print" >&2; exit 1; }
function=$(sed -n 's/.*-F \([^ ]*\) .*/\1/p' <<<"$completion")

# Stand-ins for the CUPS client, so that the queues are known.
mkdir "$WORK/bin"
printf '#!/bin/sh\nprintf "office\\noffice-duplex\\nlab\\n"\n' >"$WORK/bin/lpstat"
chmod +x "$WORK/bin/lpstat"
PATH=$WORK/bin:$PATH

# complete LINE: what the completion offers for the last word of LINE, sorted, one a line. The
# line is cut into words as readline cuts it (at blanks, and "=" on its own); a trailing blank
# completes a new, empty word.
complete_line() {
    local line=$1 word
    local -a split=()
    read -ra split <<<"$line"
    COMP_WORDS=()
    for word in "${split[@]}"; do
        if [[ $word == --*=* ]]; then
            COMP_WORDS+=("${word%%=*}" "=" "${word#*=}")
        else
            COMP_WORDS+=("$word")
        fi
    done
    [[ $line == *" " ]] && COMP_WORDS+=("")
    [[ ${COMP_WORDS[-1]} == "=" ]] && COMP_WORDS+=("")
    complete_words "${COMP_WORDS[@]}"
}

# complete_words WORD...: the same for the words as readline has cut them; "=" joins its
# neighbours in the line without blanks.
complete_words() {
    local word previous=""
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    for word in "${@:2}"; do
        if [[ $word == "=" || $previous == "=" ]]; then COMP_LINE+=$word; else COMP_LINE+=" $word"; fi
        previous=$word
    done
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" ostrivel-print "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort
}

# expect_completion LINE EXPECTED WHAT: LINE completes to exactly EXPECTED (one a line).
expect_completion() {
    local got
    got=$(complete_line "$1")
    [ "$got" = "$(printf '%s' "$2" | LC_ALL=C sort)" ] ||
        fail "$3: '$1' completes to [$(echo $got)], expected [$(echo $2)]"
}

# The options as --help states them: "--name=" when they take a value, "--name" otherwise.
run --help
help_long=$(grep -oE '^ +(-[[:alpha:]], )?--[a-z][a-z-]*(=[A-Z]+)?' "$WORK/out" |
    sed -E 's/^ +(-[[:alpha:]], )?//; s/=[A-Z]+$/=/' | LC_ALL=C sort)
help_short=$(grep -oE '^ +-[[:alpha:]],' "$WORK/out" | tr -d ' ,' | LC_ALL=C sort)
[ "$(wc -l <<<"$help_long")" -ge 10 ] || fail "--help names too few options: $help_long"
expect_completion "ostrivel-print --" "$help_long" "the long options"
expect_completion "ostrivel-print -" "$(printf '%s\n%s' "$help_short" "$help_long")" "all options"
expect_completion "ostrivel-print --so" "--sort=" "a unique prefix"
expect_completion "ostrivel-print --d" "$(printf -- '--descending\n--dirs-only')" "two flags"

# What each option takes, from the program's own option table (--list-options: long name, short
# name, argument name, what the argument takes, group; tab-separated). A fixed choice, a list of
# choices or a small range of numbers must be offered exactly; a wide range gets no guesses.
run --list-options
expect_rc 0 "--list-options"
table_long=$(awk -F'\t' '{ print $1 ($3 != "" ? "=" : "") }' "$WORK/out" | LC_ALL=C sort)
[ "$table_long" = "$help_long" ] || fail "--help and --list-options name different options"
table_short=$(awk -F'\t' '$2 != "" { print $2 }' "$WORK/out" | LC_ALL=C sort)
[ "$table_short" = "$help_short" ] || fail "--help and --list-options name different short options"
fixed_value_options=()
# (A tab is a blank to read, which would merge the empty fields: "|" takes its place.)
while IFS='|' read -r long short argument takes group; do
    case $takes in
        choice:* | list:*)
            expect_completion "ostrivel-print $long=" "$(tr ',' '\n' <<<"${takes#*:}")" \
                "the choices of $long"
            fixed_value_options+=("$long")
            ;;
        number:*)
            range=${takes#number:}
            low=${range%..*}
            high=${range#*..}
            if [ $((high - low)) -lt 10 ]; then
                expect_completion "ostrivel-print $long=" "$(seq "$low" "$high")" "the range of $long"
                fixed_value_options+=("$long")
            else
                expect_completion "ostrivel-print $long=" "" "the wide range of $long"
            fi
            ;;
    esac
done < <(tr '\t' '|' <"$WORK/out")
[ ${#fixed_value_options[@]} -ge 5 ] || fail "the table has too few options with fixed values"

# Each offered value is one the program takes.
for option in "${fixed_value_options[@]}"; do
    for value in $(complete_line "ostrivel-print $option="); do
        # -o and -P together make the command line wrong whatever else it says: nothing is printed.
        run -o "$WORK/never.pdf" -P nowhere "$option=$value"
        grep -q "'--output' and '--printer' cannot be used together" "$WORK/err" ||
            fail "$option=$value, as completed, is refused: $(cat "$WORK/err")"
    done
done
expect_completion "ostrivel-print --sort s" "$(printf 'short\nsize')" "a choice after a blank"

# A comma-separated list completes its last item with the fields not chosen yet.
expect_completion "ostrivel-print --fields=short,size," "$(printf 'short,size,attr\nshort,size,date\nshort,size,long')" \
    "the rest of a field list"
expect_completion "ostrivel-print --fields=long,s" "$(printf 'long,short\nlong,size')" "a field's prefix"

# Font families as fontconfig names them, every name of a family that has several.
families=$(fc-list : family | tr ',' '\n' | LC_ALL=C sort -u)
grep -qx 'Liberation Sans' <<<"$families" || { echo "fonts-liberation2 is not installed" >&2; exit 77; }
expect_completion "ostrivel-print --font=Liberation" "$(grep '^Liberation' <<<"$families")" "the font families"
expect_completion "ostrivel-print --font Liberation" "$(grep '^Liberation' <<<"$families")" \
    "the font families after a blank"

# A family's name is typed with its blanks quoted; what is offered is the name itself.
[ "$(complete_words ostrivel-print --font = 'Liberation\ Sa')" = "Liberation Sans" ] ||
    fail "'--font=Liberation\ Sa' does not complete to Liberation Sans"
[ "$(complete_words ostrivel-print --font '"Liberation Mo')" = "Liberation Mono" ] ||
    fail "'--font \"Liberation Mo' does not complete to Liberation Mono"

# CUPS queues from lpstat -e.
expect_completion "ostrivel-print -P off" "$(printf 'office\noffice-duplex')" "the queues of -P"
expect_completion "ostrivel-print --printer=l" "lab" "the queues of --printer"

# The operand completes directories, not files; so does a word after "--".
mkdir -p "$WORK/tree/alpha" "$WORK/tree/alpine"
touch "$WORK/tree/alpaca.doc"
cd "$WORK/tree" || exit 1
expect_completion "ostrivel-print al" "$(printf 'alpha\nalpine')" "the directory operand"
expect_completion "ostrivel-print --no-subdirs -- al" "$(printf 'alpha\nalpine')" "the operand after --"
expect_completion "ostrivel-print --pattern=x al" "$(printf 'alpha\nalpine')" "the operand after a value"
# The output file: files of the formats it writes, any case, and the directories that may hold
# one; not other files.
touch "$WORK/tree/alpine.pdf" "$WORK/tree/alpine.CSV"
expect_completion "ostrivel-print -o alp" "$(printf 'alpha\nalpine\nalpine.CSV\nalpine.pdf')" "the output file, of any format"
# Free values get no guesses.
expect_completion "ostrivel-print --pattern=" "" "a pattern"
cd - >/dev/null || exit 1

finish
