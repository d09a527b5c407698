#!/usr/bin/env bash
# The window's Print command against a real CUPS queue, with a private daemon: a listing printed
# from the window arrives as one job with as many pages as the same listing written to a PDF file,
# and a run cancelled from the status bar sends no job and leaves no output.
# Usage: window-cups.sh MAIN_TESTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/cups-harness.sh"
cups_start || exit $?

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-window-cups.XXXXXX")
cleanup() { rm -rf "$work"; cups_stop; }
trap cleanup EXIT
reference=$work/reference.pdf

# Runs one test of main_tests against the queue; fails unless it ran and passed.
run_test() {
    local name=$1 log=$work/$1.log
    OSTRIVEL_TEST_QUEUE=$CUPS_QUEUE OSTRIVEL_TEST_REFERENCE=$reference \
        "$main_tests" --gtest_filter="PrintFromWindow.$name" >"$log" 2>&1
    local rc=$?
    grep -q '^\[       OK \]' "$log" && [ $rc -eq 0 ] && return 0
    if [ $rc -eq 0 ] && grep -q '^\[  SKIPPED \]' "$log"; then
        grep -A1 '^\[ RUN' "$log" >&2
        exit 77
    fi
    cat "$log" >&2
    echo "PrintFromWindow.$name did not pass" >&2
    return 1
}

main_tests=$1
shopt -s nullglob

run_test PrintsOnTheCupsQueue || exit 1
cups_wait_idle || exit 1
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 1 ] || { echo "expected one PDF in the queue's output, got ${#out[@]}" >&2; exit 1; }
expected=$(pdfinfo "$reference" | awk '/^Pages:/ {print $2}')
pages=$(pdfinfo "${out[0]}" | awk '/^Pages:/ {print $2}')
[ -n "$expected" ] && [ "$pages" = "$expected" ] ||
    { echo "the queue printed ${pages:-no} pages, the PDF file has ${expected:-none}" >&2; exit 1; }
jobs=$(cups_job_count)
[ "$jobs" = 1 ] || { echo "the queue holds $jobs jobs after one print, expected 1" >&2; exit 1; }

run_test ACancelledRunOnTheCupsQueueSendsNoJob || exit 1
sleep 1
cups_wait_idle || exit 1
jobs=$(cups_job_count)
[ "$jobs" = 1 ] || { echo "a cancelled run left a job: the queue holds $jobs" >&2; exit 1; }
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 1 ] || { echo "a cancelled run left output: ${#out[@]} PDFs" >&2; exit 1; }
echo "the window's job of $pages pages arrived; the cancelled run sent nothing"
