#!/usr/bin/env bash
# Ctrl+C (SIGINT) or SIGTERM during a run: the job is discarded once its first pages are drawn,
# so nothing reaches the queue and no output file (not even a temporary one) is left; the program
# says "Printing canceled" and exits with 130.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
cups_start || exit $?

# Big enough that a run lasts well beyond its first pages.
mktree "$WORK/tree" --files 8000 --seed 7
mkdir "$WORK/spool" "$WORK/out"

# cancel_run SIGNAL WATCH ARGS...: starts the program, waits until the job's temporary file in
# WATCH holds data (the PDF writer has finished pages), then sends SIGNAL.
cancel_run() {
    local signal=$1 watch=$2 pid i
    shift 2
    TMPDIR=$WORK/spool "$CLI" "$@" >"$WORK/out.txt" 2>"$WORK/err" </dev/null &
    pid=$!
    for i in $(seq 1 3000); do
        [ -n "$(find "$watch" -type f -size +0 2>/dev/null)" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill -s "$signal" "$pid" 2>/dev/null || fail "the run ended before it could be cancelled"
    wait "$pid"
    RC=$?
}

for signal in INT TERM; do
    cancel_run "$signal" "$WORK/spool" -P "$CUPS_QUEUE" "$WORK/tree"
    expect_rc 130 "SIG$signal during -P"
    expect_err "Printing canceled" "SIG$signal during -P"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "SIG$signal left $(entries_of "$WORK/spool")"

    cancel_run "$signal" "$WORK/out" -o "$WORK/out/listing.pdf" "$WORK/tree"
    expect_rc 130 "SIG$signal during -o"
    expect_err "Printing canceled" "SIG$signal during -o"
    [ -z "$(entries_of "$WORK/out")" ] || fail "SIG$signal left $(entries_of "$WORK/out")"
done

sleep 1  # a job that slipped through would be in the queue by now
[ "$(cups_job_count)" = 0 ] || fail "the queue received $(cups_job_count) job(s)"
[ -z "$(entries_of "$CUPS_OUT")" ] || fail "the queue printed $(entries_of "$CUPS_OUT")"

finish
