# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the ostrivel-print test scripts: `source lib.sh BINARY` sets
#   CLI      the program under test
#   WORK     a fresh folder, removed when the script ends
# and the helpers below. Each script exits 0 on success, 1 on a failure, 77 to be skipped.
set -uo pipefail
CLI=${1:?usage: $0 PATH-TO-ostrivel-print}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-cli.XXXXXX")
chmod 755 "$WORK"
trap 'rm -rf "$WORK"' EXIT
# Qt makes a runtime folder in TMPDIR when XDG_RUNTIME_DIR is unset; keep it out of the folders
# whose emptiness the tests check.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
FAILURES=0

fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# Runs the program with the arguments given; its exit code goes to $RC, its standard error to
# $WORK/err and its standard output to $WORK/out.
run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
    RC=$?
}

# expect_rc CODE WHAT: the last run ended with CODE.
expect_rc() {
    [ "$RC" -eq "$1" ] || { fail "$2: exit code $RC, expected $1; stderr:"; cat "$WORK/err" >&2; }
}

# expect_err TEXT WHAT: the last run's standard error holds TEXT.
expect_err() {
    grep -qF -- "$1" "$WORK/err" || { fail "$2: stderr lacks '$1'; it reads:"; cat "$WORK/err" >&2; }
}

pdf_pages() {
    pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'
}

# The files of a folder, hidden ones too, one a line.
entries_of() {
    ls -A "$1"
}

mktree() {
    python3 "$ROOT/tests/support/mktree.py" "$@" >/dev/null
}

finish() {
    if [ "$FAILURES" -gt 0 ]; then
        echo "$FAILURES check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
