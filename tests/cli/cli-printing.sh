#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print on a real CUPS queue (a private cupsd with a cups-pdf queue): -P and the default
# printer deliver the same pages as -o writes; a queue that does not exist is a clear error.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
cups_start || exit $?

mktree "$WORK/tree" --files 300 --seed 11
mkdir "$WORK/spool"
export TMPDIR=$WORK/spool  # where the program keeps a job until CUPS has it

# -P lays out on the queue's default paper (lpadmin makes it the server's own), -o on the
# locale's unless told: the file is written on the queue's paper to compare.
paper=$(lpoptions -p "$CUPS_QUEUE" -l | sed -n 's/^PageSize[^:]*:.*\*\([^ ]*\).*/\1/p')
[ -n "$paper" ] || fail "the queue has no default paper"
run -o "$WORK/listing.pdf" --paper="${paper:-A4}" "$WORK/tree"
expect_rc 0 "-o"
pages=$(pdf_pages "$WORK/listing.pdf")
[ "${pages:-0}" -ge 2 ] || fail "-o wrote ${pages:-no} pages"

run -P "$CUPS_QUEUE" "$WORK/tree"
expect_rc 0 "-P $CUPS_QUEUE"
cups_wait_idle || fail "the queue did not finish the -P job"
run "$WORK/tree"
expect_rc 0 "the default printer"
cups_wait_idle || fail "the queue did not finish the default printer's job"
[ -z "$(entries_of "$WORK/spool")" ] || fail "jobs left in the spool: $(entries_of "$WORK/spool")"

shopt -s nullglob
printed=("$CUPS_OUT"/*.pdf)
[ ${#printed[@]} -eq 2 ] || fail "the queue printed ${#printed[@]} PDFs, expected 2"
for pdf in "${printed[@]}"; do
    [ "$(pdf_pages "$pdf")" = "$pages" ] ||
        fail "the queue printed $(pdf_pages "$pdf") pages, -o wrote $pages"
done

jobs_before=$(cups_job_count)
run -P no-such-queue "$WORK/tree"
expect_rc 1 "-P no-such-queue"
expect_err "ostrivel-print: no printer queue named 'no-such-queue'" "-P no-such-queue"
[ "$(cups_job_count)" = "$jobs_before" ] || fail "a job was created for a missing queue"
[ -z "$(entries_of "$WORK/spool")" ] || fail "a missing queue left $(entries_of "$WORK/spool")"

# A queue that exists but does not accept jobs is refused before the listing.
jobs_before=$(cups_job_count)
cupsreject -r "out of toner" "$CUPS_QUEUE"
run -P "$CUPS_QUEUE" "$WORK/tree"
expect_rc 1 "-P to a rejecting queue"
expect_err "ostrivel-print: printer queue '$CUPS_QUEUE' is not accepting jobs" "-P to a rejecting queue"
[ "$(cups_job_count)" = "$jobs_before" ] || fail "a job was created for a rejecting queue"
cupsaccept "$CUPS_QUEUE"
[ -z "$(entries_of "$WORK/spool")" ] || fail "a refused job left $(entries_of "$WORK/spool")"

finish
