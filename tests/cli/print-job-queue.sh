#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The print job layer against a real CUPS queue: runs the QueueJobTest suite of print_tests with a
# private daemon, then checks that exactly the one finished job arrived with its job options: three
# pages, two-sided (padded to four) and two copies make eight pages.
# Usage: print-job-queue.sh PRINT_TESTS
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/cups-harness.sh"
cups_start || exit $?

OSTRIVEL_TEST_QUEUE=$CUPS_QUEUE "$1" --gtest_filter='QueueJobTest.*' || exit 1
cups_wait_idle || exit 1

shopt -s nullglob
out=("$CUPS_OUT"/*.pdf)
[ ${#out[@]} -eq 1 ] || { echo "expected one PDF in the queue's output, got ${#out[@]}" >&2; exit 1; }
pages=$(pdfinfo "${out[0]}" | awk '/^Pages:/ {print $2}')
[ "$pages" = 8 ] || { echo "the queue printed $pages pages, expected 8" >&2; exit 1; }
jobs=$(cups_job_count)
[ "$jobs" = 1 ] || { echo "the queue holds $jobs jobs, expected 1" >&2; exit 1; }
echo "one job of 2 copies of 3 two-sided pages arrived"
