#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+C (SIGINT) or SIGTERM during a run: the job is discarded once its first pages are drawn,
# so nothing reaches the queue and no output file (not even a temporary one) is left; the program
# says "Printing canceled" and exits with 130.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
cups_start || exit $?

# Big enough that a run lasts well beyond its first pages.
mktree "$WORK/tree" --files 12000 --seed 7
mkdir "$WORK/spool" "$WORK/out"

# cancel_run SIGNAL WATCH ARGS...: starts the program, waits until the job's file in WATCH holds
# data (the PDF writer has finished its first pages), then sends SIGNAL. The job's file has no
# name where the file system allows it, so it is found among the program's open files. Polled
# from Python, so the signal follows within a millisecond or two, long before the run could end.
cancel_run() {
    local signal=$1 watch=$2
    shift 2
    TMPDIR=$WORK/spool python3 - "$signal" "$watch" "$WORK/err" "$CLI" "$@" <<'PY'
import os, signal, subprocess, sys, time
name, watch, err, *command = sys.argv[1:]
with open(err, "w") as stderr:
    run = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=stderr)
    def job_has_pages():
        fds = f"/proc/{run.pid}/fd"
        for fd in os.listdir(fds) if os.path.isdir(fds) else []:
            try:
                target = os.readlink(os.path.join(fds, fd))
                size = os.stat(os.path.join(fds, fd)).st_size
            except OSError:
                continue
            if target.startswith(watch + "/") and size > 0:
                return True
        return any(e.is_file() and e.stat().st_size > 0 for e in os.scandir(watch))
    deadline = time.monotonic() + 60
    while run.poll() is None and time.monotonic() < deadline:
        if job_has_pages():
            break
        time.sleep(0.001)
    if run.poll() is not None:
        print("the run ended before it could be cancelled", file=sys.stderr)
        sys.exit(200)
    run.send_signal(getattr(signal, "SIG" + name))
    code = run.wait()
sys.exit(code if code >= 0 else 128 - code)
PY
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

# A run killed outright cannot clean up after itself; its job's file, which has no name, goes
# with it (on file systems that make unnamed files).
if python3 -c 'import os, sys; os.close(os.open(sys.argv[1], os.O_TMPFILE | os.O_WRONLY, 0o600))' \
    "$WORK/out" 2>/dev/null; then
    cancel_run KILL "$WORK/out" -o "$WORK/out/listing.pdf" "$WORK/tree"
    expect_rc 137 "SIGKILL during -o"
    [ -z "$(entries_of "$WORK/out")" ] || fail "SIGKILL left $(entries_of "$WORK/out")"
fi

sleep 1  # a job that slipped through would be in the queue by now
[ "$(cups_job_count)" = 0 ] || fail "the queue received $(cups_job_count) job(s)"
[ -z "$(entries_of "$CUPS_OUT")" ] || fail "the queue printed $(entries_of "$CUPS_OUT")"

finish
