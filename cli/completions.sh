#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the zsh or the fish completion of ostrivel-print from the program's own option table
# (--list-options) and the first sentence of each option's --help text, so that the options,
# their fixed values and their descriptions cannot drift from the program. What an argument
# takes is read from the table: fixed choices, lists of them and small ranges are offered,
# FILE is a file of the formats the program writes, QUEUE a CUPS queue (lpstat -e), FAMILY a
# font family (fc-list), and free values get no guesses. The operand is a directory.
# Usage: completions.sh zsh|fish PATH-TO-ostrivel-print >COMPLETION-FILE
set -euo pipefail
shell=$1
program=$2
table=$(LC_ALL=C.UTF-8 LANGUAGE= "$program" --list-options)
# In English whatever the builder's language, so that every build writes the same files.
help=$(LC_ALL=C.UTF-8 LANGUAGE= "$program" --help)

# The description of each option: its --help text without the asides in brackets, up to the
# first ";", on one line.
descriptions=$(awk '
    function flush() {
        if (name != "") { gsub(/ \([^)]*\)/, "", text); sub(/ *;.*/, "", text); print name "\t" text }
        name = ""
    }
    /^  (-[[:alpha:]], |    )--[a-z]/ {
        flush()
        match($0, /--[a-z][a-z-]*/); name = substr($0, RSTART, RLENGTH)
        text = $0; sub(/^ +(-[[:alpha:]], )?--[a-z][a-z-]*(=[A-Z]+)? +/, "", text)
        next
    }
    # A line of the description goes on 29 columns in (a note about several options, less).
    substr($0, 1, 29) ~ /^ +$/ && substr($0, 30, 1) ~ /[^ ]/ && name != "" { line = $0; sub(/^ +/, "", line); text = text " " line; next }
    { flush() }
    END { flush() }' <<<"$help")
describe() { awk -F'\t' -v name="$1" '$1 == name { print $2 }' <<<"$descriptions"; }

# The file name extensions of the formats that -o writes.
output_extensions="pdf txt csv html htm json"

zsh_quote() { printf '%s' "$1" | sed -e "s/'/'\\\\''/g" -e 's/\[/\\[/g; s/\]/\\]/g; s/:/\\:/g'; }

# zsh_action TAKES ARGUMENT: the _arguments action for an option's argument.
zsh_action() {
    local takes=$1 argument=$2 low high
    case $takes in
        choice:*) printf ':%s:(%s)' "${argument,,}" "$(tr ',' ' ' <<<"${takes#choice:}")" ;;
        list:*) printf ':%s:_sequence compadd - %s' "${argument,,}" "$(tr ',' ' ' <<<"${takes#list:}")" ;;
        number:*)
            low=${takes#number:}; low=${low%..*}; high=${takes#*..}
            if [ $((high - low)) -lt 10 ]; then
                printf ':%s:(%s)' "${argument,,}" "$(seq -s ' ' "$low" "$high")"
            else
                printf ':%s (%s to %s): ' "${argument,,}" "$low" "$high"
            fi
            ;;
        *)
            case $argument in
                FILE) printf ':%s:_files -g "*.(#i)(%s)(-.)"' file "$(tr ' ' '|' <<<"$output_extensions")" ;;
                QUEUE) printf ':queue:_ostrivel_print_queues' ;;
                FAMILY) printf ':font family:_ostrivel_print_families' ;;
                *) printf ':%s: ' "${argument,,}" ;;
            esac
            ;;
    esac
}

write_zsh() {
    cat <<'EOF'
#compdef ostrivel-print
# zsh completion for ostrivel-print, written from the program's option table by
# cli/completions.sh.

# Every name of every installed font family: fc-list gives a family's names in its languages
# separated by commas, and the program accepts any of them.
_ostrivel_print_families() {
  local -a families
  families=(${(f)"$(fc-list : family 2>/dev/null | tr ',' '\n' | sort -u)"})
  _wanted families expl 'font family' compadd -a families
}

_ostrivel_print_queues() {
  local -a queues
  queues=(${(f)"$(lpstat -e 2>/dev/null)"})
  _wanted queues expl 'print queue' compadd -a queues
}

_ostrivel_print() {
  _arguments -s -S : \
EOF
    local long short argument takes group description entry
    while IFS='|' read -r long short argument takes group; do
        description=$(zsh_quote "$(describe "$long")")
        if [ -z "$argument" ]; then
            case $long in
                --help | --version) entry="'(- *)$long[$description]'" ;;
                *) entry="'$long[$description]'" ;;
            esac
        else
            action=$(zsh_action "$takes" "$argument" | sed "s/'/'\\\\''/g")
            if [ -n "$short" ]; then
                entry="'($short $long)'{$short+,$long=}'[$description]$action'"
            else
                entry="'$long=[$description]$action'"
            fi
        fi
        printf '    %s \\\n' "$entry"
    done < <(tr '\t' '|' <<<"$table")
    cat <<'EOF'
    '*:directory:_files -/'
}

_ostrivel_print "$@"
EOF
}

fish_quote() { printf "'%s'" "$(printf '%s' "$1" | sed -e "s/\\\\/\\\\\\\\/g" -e "s/'/\\\\'/g")"; }

write_fish() {
    cat <<'EOF'
# fish completion for ostrivel-print, written from the program's option table by
# cli/completions.sh.

# Every name of every installed font family: fc-list gives a family's names in its languages
# separated by commas, and the program accepts any of them.
function __ostrivel_print_families
    fc-list : family 2>/dev/null | string split , | sort -u
end

# The items of a comma-separated list not chosen yet, after those typed: the token being
# completed, without its option.
function __ostrivel_print_list
    set -l token (commandline -ct | string replace -r -- '^--[a-z-]+=' '')
    set -l given (string split , -- $token)
    set -e given[-1]
    set -l prefix (string join , -- $given)
    test -n "$prefix"; and set prefix "$prefix,"
    for item in $argv
        contains -- $item $given; or echo "$prefix$item"
    end
end

# The operand is a directory; so is anything after "--".
complete -c ostrivel-print -f -a '(__fish_complete_directories (commandline -ct) directory)'
EOF
    local long short argument takes group description line low high
    while IFS='|' read -r long short argument takes group; do
        line="complete -c ostrivel-print"
        [ -n "$short" ] && line+=" -s ${short#-}"
        line+=" -l ${long#--}"
        case $takes in
            "") ;;
            choice:*) line+=" -x -a $(fish_quote "$(tr ',' ' ' <<<"${takes#choice:}")")" ;;
            list:*) line+=" -x -a $(fish_quote "(__ostrivel_print_list $(tr ',' ' ' <<<"${takes#list:}"))")" ;;
            number:*)
                low=${takes#number:}; low=${low%..*}; high=${takes#*..}
                if [ $((high - low)) -lt 10 ]; then
                    line+=" -x -a $(fish_quote "$(seq -s ' ' "$low" "$high")")"
                else
                    line+=" -x"
                fi
                ;;
            *)
                case $argument in
                    FILE) line+=" -r -F" ;;
                    QUEUE) line+=" -x -a $(fish_quote '(lpstat -e 2>/dev/null)')" ;;
                    FAMILY) line+=" -x -a $(fish_quote '(__ostrivel_print_families)')" ;;
                    *) line+=" -x" ;;
                esac
                ;;
        esac
        line+=" -d $(fish_quote "$(describe "$long")")"
        echo "$line"
    done < <(tr '\t' '|' <<<"$table")
}

case $shell in
    zsh) write_zsh ;;
    fish) write_fish ;;
    *) echo "usage: $0 zsh|fish PATH-TO-ostrivel-print" >&2; exit 2 ;;
esac
