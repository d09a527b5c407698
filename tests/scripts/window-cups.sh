#!/usr/bin/env bash
# The window's Print command against a real CUPS queue, with a private daemon: a listing printed
# from the window arrives as one job with as many pages as the same listing written to a PDF file,
# a run cancelled from the status bar sends no job and leaves no output, and the print preview's
# Print sends the shown PDF as one more job without a second run.
# Usage: window-cups.sh MAIN_TESTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/cups-harness.sh"
cups_start || exit $?

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-window-cups.XXXXXX")
cleanup() { rm -rf "$work"; cups_stop; }
trap cleanup EXIT
reference=$work/reference.pdf

# Runs one test of main_tests (of PrintFromWindow unless a suite is given) against the queue,
# with the reference PDF given or $reference; fails unless it ran and passed.
run_test() {
    local name=$1 suite=${2:-PrintFromWindow} ref=${3:-$reference} log=$work/$1.log
    OSTRIVEL_TEST_QUEUE=$CUPS_QUEUE OSTRIVEL_TEST_REFERENCE=$ref \
        "$main_tests" --gtest_filter="$suite.$name" >"$log" 2>&1
    local rc=$?
    grep -q '^\[       OK \]' "$log" && [ $rc -eq 0 ] && return 0
    if [ $rc -eq 0 ] && grep -q '^\[  SKIPPED \]' "$log"; then
        grep -A1 '^\[ RUN' "$log" >&2
        exit 77
    fi
    cat "$log" >&2
    echo "$suite.$name did not pass" >&2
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

# The preview's Print: one more job, as many pages as the PDF the preview saved.
shown=$work/shown.pdf
run_test PrintsThePreviewOnTheCupsQueue PreviewFromWindow "$shown" || exit 1
cups_wait_idle || exit 1
jobs=$(cups_job_count)
[ "$jobs" = 2 ] || { echo "the preview's Print left the queue with $jobs jobs, expected 2" >&2; exit 1; }
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 2 ] || { echo "expected two PDFs after the preview, got ${#out[@]}" >&2; exit 1; }
newest=$(ls -t "${out[@]}" | head -1)
shown_pages=$(pdfinfo "$shown" | awk '/^Pages:/ {print $2}')
preview_pages=$(pdfinfo "$newest" | awk '/^Pages:/ {print $2}')
[ -n "$shown_pages" ] && [ "$preview_pages" = "$shown_pages" ] ||
    { echo "the queue printed ${preview_pages:-no} pages of the preview's ${shown_pages:-none}" >&2; exit 1; }
echo "the window's job of $pages pages arrived; the cancelled run sent nothing;" \
    "the preview's $shown_pages pages arrived"
