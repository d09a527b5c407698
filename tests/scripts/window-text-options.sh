#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `ostrivel --help` and `--version` answer on a machine without a display (a build server, a
# terminal over ssh): they print and exit 0 instead of aborting for want of a screen.
# Usage: window-text-options.sh OSTRIVEL
set -uo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Neither a display nor a platform plugin that would do without one.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" </dev/null 2>&1; }

while read -r argument expected; do
    output=$(run "$argument")
    code=$?
    [ "$code" -eq 0 ] || fail "$argument: exit code $code, expected 0: $output"
    grep -qF -- "$expected" <<<"$output" || fail "$argument: no '$expected' in: $output"
done <<'CASES'
--help Usage:
-h Usage:
--help-all Usage:
--version ostrivel 1.1
-v ostrivel 1.1
CASES

# In the user's language too: the catalogues are loaded before the answer.
output=$(LANGUAGE=de run --help)
grep -qF "Druckt die Liste eines Verzeichnisses" <<<"$output" || fail "--help in German reads: $output"

# A folder named like an option, after "--", is a folder and not a question.
output=$(run -- --version)
[ "$?" -ne 0 ] || fail "'-- --version' was taken for --version without a display: $output"

[ "$failures" -eq 0 ] || exit 1
echo "window text options: all answered without a display"
