#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zsh and fish completions of ostrivel-print, in a real zsh (its completion system driven in
# a pseudo-terminal by zsh-complete.zsh) and a real fish (complete -C), against the program's
# option table (--list-options): every option is offered, each with the values the table fixes
# and nothing else, a field list goes on with the fields not chosen yet, fonts come from
# fc-list, queues from lpstat -e, and the operand completes directories. The files are found
# where the shells look for them: folders given here as the install's, and the Debian folders
# are in the shells' own search paths.
# Usage: cli-shell-completion.sh PATH-TO-ostrivel-print ZSH-COMPLETION FISH-COMPLETION
source "$(dirname "$0")/lib.sh"
zsh_file=${2:?usage: $0 PATH-TO-ostrivel-print ZSH-COMPLETION FISH-COMPLETION}
fish_file=${3:?usage: $0 PATH-TO-ostrivel-print ZSH-COMPLETION FISH-COMPLETION}
command -v zsh >/dev/null && command -v fish >/dev/null ||
    { echo "zsh or fish is not installed (scripts/install-deps.sh)" >&2; exit 77; }

# The completions installed as the package installs them, the program on the PATH (fish loads a
# command's completion only for a command it finds), and stand-ins for the CUPS client.
share=$WORK/share
mkdir -p "$share/zsh/vendor-completions" "$share/fish/vendor_completions.d" "$WORK/bin" "$WORK/home"
cp "$zsh_file" "$share/zsh/vendor-completions/_ostrivel-print"
cp "$fish_file" "$share/fish/vendor_completions.d/ostrivel-print.fish"
ln -s "$(realpath "$CLI")" "$WORK/bin/ostrivel-print"
printf '#!/bin/sh\nprintf "office\\noffice-duplex\\nlab\\n"\n' >"$WORK/bin/lpstat"
chmod +x "$WORK/bin/lpstat"
export PATH=$WORK/bin:$PATH HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/config
export XDG_DATA_DIRS=$share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}

zsh -n "$zsh_file" || fail "the zsh completion does not parse"
fish --no-execute "$fish_file" || fail "the fish completion does not parse"

# The shells' own search paths hold the folders the package installs into.
zsh -fc 'print -l $fpath' | grep -x /usr/share/zsh/vendor-completions >/dev/null ||
    fail "zsh's fpath lacks /usr/share/zsh/vendor-completions"
env -u XDG_DATA_DIRS fish -c 'string join \n $fish_complete_path' | grep -x /usr/share/fish/vendor_completions.d >/dev/null ||
    fail "fish's completion path lacks /usr/share/fish/vendor_completions.d"

# with_zsh LINE / with_fish LINE: what each shell offers for the last word of LINE, sorted, one
# a line, as the word would read once inserted (zsh: the part after "=", unquoted).
with_zsh() {
    timeout 60 zsh -f "$HERE/zsh-complete.zsh" "$share/zsh/vendor-completions" "$1" |
        sed 's/\\\(.\)/\1/g; /^$/d' | LC_ALL=C sort -u
}
with_fish() {
    fish -c "complete -C$(printf '%q' "$1")" | cut -f1 | sed 's/^--[a-z-]*=//' | LC_ALL=C sort -u
}
# expect LINE EXPECTED WHAT: both shells offer exactly EXPECTED (one a line) for LINE.
expect() {
    local shell got want
    want=$(printf '%s' "$2" | sed '/^$/d' | LC_ALL=C sort -u)
    for shell in zsh fish; do
        got=$(with_$shell "$1")
        [ "$got" = "$want" ] || fail "$3 ($shell): '$1' completes to [$(echo $got)], expected [$(echo $want)]"
    done
}

run --list-options
expect_rc 0 "--list-options"
cp "$WORK/out" "$WORK/table"
long=$(cut -f1 "$WORK/table" | LC_ALL=C sort)
[ "$(wc -l <<<"$long")" -ge 10 ] || fail "the table names too few options: $long"
expect "ostrivel-print --" "$long" "the long options"
# fish names the short options too, with a description each.
fish_all=$(fish -c 'complete -C"ostrivel-print -"')
for short in $(awk -F'\t' '$2 != "" { print $2 }' "$WORK/table"); do
    grep -q "^$short"$'\t'. <<<"$fish_all" || fail "fish does not offer $short with a description"
done
awk -F'\t' '$2 == "" || $2 ~ /^ *$/' <<<"$(fish -c 'complete -C"ostrivel-print --"')" | grep . &&
    fail "fish offers long options without a description"

# The values each option's argument takes, from the table.
fixed=0
while IFS='|' read -r option short argument takes group; do
    case $takes in
        choice:* | list:*) expect "ostrivel-print $option=" "$(tr ',' '\n' <<<"${takes#*:}")" "the values of $option"
            fixed=$((fixed + 1)) ;;
        number:*)
            range=${takes#number:}
            if [ $((${range#*..} - ${range%..*})) -lt 10 ]; then
                expect "ostrivel-print $option=" "$(seq "${range%..*}" "${range#*..}")" "the range of $option"
                fixed=$((fixed + 1))
            else
                expect "ostrivel-print $option=" "" "the wide range of $option"
            fi ;;
    esac
done < <(tr '\t' '|' <"$WORK/table")
[ $fixed -ge 5 ] || fail "the table has too few options with fixed values"
expect "ostrivel-print --sort s" "$(printf 'short\nsize')" "a choice after a blank"
expect "ostrivel-print --pattern=" "" "a pattern"

# A comma-separated list goes on with the fields not chosen yet (zsh offers the field itself).
got=$(with_zsh "ostrivel-print --fields=short,size,")
[ "$got" = "$(printf 'attr\ndate\nlong')" ] || fail "zsh: the rest of a field list is [$(echo $got)]"
got=$(with_fish "ostrivel-print --fields=short,size,")
[ "$got" = "$(printf 'short,size,attr\nshort,size,date\nshort,size,long')" ] ||
    fail "fish: the rest of a field list is [$(echo $got)]"

# Font families as fontconfig names them; queues as lpstat -e lists them.
families=$(fc-list : family | tr ',' '\n' | LC_ALL=C sort -u)
grep -qx 'Liberation Sans' <<<"$families" || { echo "fonts-liberation2 is not installed" >&2; exit 77; }
expect "ostrivel-print --font=Liberation" "$(grep '^Liberation' <<<"$families")" "the font families"
expect "ostrivel-print -P off" "$(printf 'office\noffice-duplex')" "the queues of -P"
expect "ostrivel-print --printer=l" "lab" "the queues of --printer"

# The operand completes directories, not files; the output file is a file (zsh: of the formats
# written, and the folders that may hold one).
mkdir -p "$WORK/tree/alpha" "$WORK/tree/alpine"
touch "$WORK/tree/alpaca.doc" "$WORK/tree/alpine.pdf"
cd "$WORK/tree" || exit 1
for shell in zsh fish; do
    got=$(with_$shell "ostrivel-print al" | sed 's,/$,,')
    [ "$got" = "$(printf 'alpha\nalpine')" ] || fail "$shell: the operand completes to [$(echo $got)]"
    got=$(with_$shell "ostrivel-print --no-subdirs -- al" | sed 's,/$,,')
    [ "$got" = "$(printf 'alpha\nalpine')" ] || fail "$shell: the operand after -- completes to [$(echo $got)]"
done
got=$(with_zsh "ostrivel-print -o alp" | sed 's,/$,,')
[ "$got" = "$(printf 'alpha\nalpine\nalpine.pdf')" ] || fail "zsh: the output file completes to [$(echo $got)]"
with_fish "ostrivel-print -o alp" | grep -x alpine.pdf >/dev/null || fail "fish: the output file is not offered"
cd - >/dev/null || exit 1

finish
