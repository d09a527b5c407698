#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# Runs one test of window_tests against the queue; fails unless it ran and passed.
run_test() {
    local name=$1 log=$work/$1.log
    [[ $name == *.* ]] || name=PrintFromWindow.$name
    OSTRIVEL_TEST_QUEUE=$CUPS_QUEUE OSTRIVEL_TEST_REFERENCE=$reference \
        OSTRIVEL_TEST_CUPSD_PID=$CUPS_PID \
        "$window_tests" --gtest_filter="$name" >"$log" 2>&1
    local rc=$?
    grep -q '^\[       OK \]' "$log" && [ $rc -eq 0 ] && return 0
    if [ $rc -eq 0 ] && grep -q '^\[  SKIPPED \]' "$log"; then
        grep -A1 '^\[ RUN' "$log" >&2
        exit 77
    fi
    cat "$log" >&2
    echo "$name did not pass" >&2
    return 1
}

window_tests=$1
shopt -s nullglob

run_test PrintServer.AStoppedServerIsReportedWithinTheBound || exit 1
run_test PrintDialog.OffersNoPageRangeNoPageSetAndNoPagesPerSheet || exit 1
run_test PrintDialog.SaysWhyPrintToFileIsTheOnlyChoiceWhenNoServerRuns || exit 1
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
# A job that slipped through is in the queue once the daemon has read all it was sent.
cups_wait_drained || { echo "the daemon did not read what the cancelled run sent" >&2; exit 1; }
cups_wait_idle || exit 1
jobs=$(cups_job_count)
[ "$jobs" = 1 ] || { echo "a cancelled run left a job: the queue holds $jobs" >&2; exit 1; }
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 1 ] || { echo "a cancelled run left output: ${#out[@]} PDFs" >&2; exit 1; }
# A cancel while the hand-over waits for a stopped server: nothing arrives once it goes on.
run_test ACancelDuringTheHandOverToAStoppedServerSendsNothing || exit 1
# The test resumed the daemon; what it had in its buffers is handled once it has read them all.
cups_wait_drained || { echo "the resumed daemon did not read what it was sent" >&2; exit 1; }
cups_wait_idle || exit 1
jobs=$(cups_job_count)
[ "$jobs" = 1 ] || { echo "a cancelled hand-over left a job: the queue holds $jobs" >&2; exit 1; }
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 1 ] || { echo "a cancelled hand-over printed: ${#out[@]} PDFs" >&2; exit 1; }

# The job options chosen in the dialog, read back from the server's record of the newest job.
run_test PrintDialog.PrintToFileOffersNoOptionsTheFileCannotHonour || exit 1
run_test TheDialogsJobOptionsReachTheCupsQueue || exit 1
cups_wait_idle || exit 1
job=$(lpstat -W all -o "$CUPS_QUEUE" | awk '{sub(/.*-/, "", $1); print $1}' | sort -n | tail -n 1)
ipptool -tv "ipp://$CUPS_SERVER/jobs/$job" /usr/share/cups/ipptool/get-job-attributes.test \
    >"$work/job.txt" 2>&1 || { cat "$work/job.txt" >&2; echo "cannot read job $job" >&2; exit 1; }
for want in "copies (integer) = 2" \
    "multiple-document-handling (keyword) = separate-documents-uncollated-copies" \
    "outputorder (nameWithoutLanguage) = reverse"; do
    grep -qF "$want" "$work/job.txt" ||
        { grep -E 'copies|document-handling|outputorder' "$work/job.txt" >&2
          echo "job $job lacks '$want'" >&2; exit 1; }
done
echo "the window's job of $pages pages arrived; the cancelled run sent nothing;" \
    "copies, collation and reverse order reached the queue"

# The print preview's Print: one more job, as many pages as the PDF the preview shows (saved by
# the test), although the tree it listed is gone by then.
shown=$work/shown.pdf
jobs_before=$(cups_job_count)
reference=$shown run_test PreviewFromWindow.PrintsThePreviewOnTheCupsQueue || exit 1
cups_wait_idle || exit 1
jobs=$(cups_job_count)
[ "$jobs" = $((jobs_before + 1)) ] ||
    { echo "the preview's Print left $jobs jobs after $jobs_before, expected one more" >&2; exit 1; }
newest=$(ls -t "$CUPS_OUT"/*.pdf | head -1)
shown_pages=$(pdfinfo "$shown" | awk '/^Pages:/ {print $2}')
preview_pages=$(pdfinfo "$newest" | awk '/^Pages:/ {print $2}')
[ -n "$shown_pages" ] && [ "$preview_pages" = "$shown_pages" ] ||
    { echo "the queue printed ${preview_pages:-no} pages of the preview's ${shown_pages:-none}" >&2; exit 1; }
echo "the preview's $shown_pages pages arrived"

# A queue with margins and Letter for its paper: the preview before any dialog lays out on it.
cups_add_letter_queue "$CUPS_QUEUE-margins" "18 36 594 756" || exit 1
OSTRIVEL_TEST_MARGIN_QUEUE=$CUPS_QUEUE-margins \
    run_test PreviewFromWindow.TheQueuesPaperAndMarginsMakeThePages || exit 1
echo "the preview took the queue's Letter and its margins"
