# SPDX-License-Identifier: GPL-3.0-or-later
# What zsh's own completion offers for a command line: an interactive zsh in a pseudo-terminal
# (zsh/zpty), its completion system started with FPATH_DIR first in fpath, gets LINE and a Tab;
# every match that a completion function adds is written out, one a line, between two marks.
# Usage: zsh -f zsh-complete.zsh FPATH_DIR LINE
zmodload zsh/zpty || exit 2
setup=${TMPDIR:-/tmp}/zsh-complete.$$
trap 'rm -f $setup $setup.dump' EXIT
cat >$setup <<SETUP
PROMPT=
fpath=(${(q)1} \$fpath)
autoload -Uz compinit && compinit -u -d $setup.dump
bindkey '^I' complete-word
zstyle ':completion:*' insert-tab false
_complete_begin() { print -r -- '<<matches>>' }
_complete_end() { print -r -- '<<end>>'; exit }
compprefuncs=(_complete_begin)
comppostfuncs=(_complete_end)
# Each match added is written out as well; calls that only ask what would match (-O, -A, -D)
# add nothing.
compadd() {
    if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]]; then
        builtin compadd "\$@"
        return
    fi
    local -a added
    builtin compadd -A added "\$@"
    (( \$#added )) && print -rl -- '' "\${added[@]}"
    builtin compadd "\$@"
}
print -r -- '<<ready>>'
SETUP
zpty z zsh -f -i
zpty -w z "source ${(q)setup}"
local line
# (The pty echoes what it is sent; the marks are looked for at a line's end.)
while zpty -r z line; do [[ $line == *'<<ready>>'$'\r'* && $line != *source* ]] && break; done
zpty -w -n z "$2"$'\t'
local inside=0
while zpty -r z line; do
    line=${line//$'\r'/}
    line=${line//$'\e'\[[0-9;?]#[[:alpha:]]/}
    if [[ $line == *'<<end>>'* ]]; then break; fi
    if [[ $line == *'<<matches>>'* ]]; then inside=1; continue; fi
    (( inside )) && [[ -n $line ]] && print -r -- "$line"
done
zpty -d z
