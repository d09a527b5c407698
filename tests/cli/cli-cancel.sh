#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+C (SIGINT) or SIGTERM during a run: the job is discarded once its first pages are drawn,
# so nothing reaches the queue and no output file (not even a temporary one) is left; the program
# says "Printing canceled" and exits with 130.
#   cli-cancel.sh PROGRAM LATENCY-FS
# The run is held in the middle: the tree is listed through the latency file system, whose gate
# holds the last folder until the signal has been sent, so the run cannot end before it.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
source "$ROOT/tests/support/latency-fs-harness.sh"
LATENCY_FS=${2:-}
cups_start || exit $?
trap "latency_fs_stop; $(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")" EXIT

# Enough entries before the gate for the first pages to be drawn while it holds the run.
mktree "$WORK/tree" --files 3000 --seed 7
mkdir "$WORK/tree/zz-gate"
touch "$WORK/tree/zz-gate/last.txt"
mkdir "$WORK/spool" "$WORK/out"
latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 0 /zz-gate || {
    echo "skipped: $LATENCY_FS_WHY"
    exit 77
}

# cancel_run SIGNAL WATCH ARGS...: starts the program, waits until the gate holds the run and the
# job's file in WATCH holds data (the PDF writer has finished its first pages), sends SIGNAL,
# then opens the gate, so a run that missed the signal would go on to the end. The job's file has
# no name where the file system allows it, so it is found among the program's open files.
cancel_run() {
    local signal=$1 watch=$2
    shift 2
    rm -f "$LATENCY_FS_GATE/release" "$LATENCY_FS_GATE/held"
    TMPDIR=$WORK/spool python3 - "$signal" "$watch" "$LATENCY_FS_GATE" "$WORK/err" "$CLI" "$@" <<'PY'
import os, signal, subprocess, sys, time
name, watch, gate, err, *command = sys.argv[1:]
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
    def held():
        return os.path.exists(os.path.join(gate, "held"))
    deadline = time.monotonic() + 120
    while run.poll() is None and time.monotonic() < deadline:
        if held() and job_has_pages():
            break
        time.sleep(0.005)
    if run.poll() is not None:
        print("the run ended at the gate", file=sys.stderr)
        sys.exit(200)
    if not held() or not job_has_pages():
        print("the gate held no read" if not held() else "no pages were drawn before the gate",
              file=sys.stderr)
        run.kill()
        run.wait()
        sys.exit(201)
    run.send_signal(getattr(signal, "SIG" + name))
    open(os.path.join(gate, "release"), "w").close()
    code = run.wait()
sys.exit(code if code >= 0 else 128 - code)
PY
    RC=$?
}

for signal in INT TERM; do
    cancel_run "$signal" "$WORK/spool" -P "$CUPS_QUEUE" "$WORK/mnt"
    expect_rc 130 "SIG$signal during -P"
    expect_err "Printing canceled" "SIG$signal during -P"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "SIG$signal left $(entries_of "$WORK/spool")"

    cancel_run "$signal" "$WORK/out" -o "$WORK/out/listing.pdf" "$WORK/mnt"
    expect_rc 130 "SIG$signal during -o"
    expect_err "Printing canceled" "SIG$signal during -o"
    [ -z "$(entries_of "$WORK/out")" ] || fail "SIG$signal left $(entries_of "$WORK/out")"
done

# A run killed outright cannot clean up after itself; its job's file, which has no name, goes
# with it (on file systems that make unnamed files).
if python3 -c 'import os, sys; os.close(os.open(sys.argv[1], os.O_TMPFILE | os.O_WRONLY, 0o600))' \
    "$WORK/out" 2>/dev/null; then
    cancel_run KILL "$WORK/out" -o "$WORK/out/listing.pdf" "$WORK/mnt"
    expect_rc 137 "SIGKILL during -o"
    [ -z "$(entries_of "$WORK/out")" ] || fail "SIGKILL left $(entries_of "$WORK/out")"
fi

# A job that slipped through is in the queue once the daemon has read all it was sent.
cups_wait_drained || fail "the daemon did not read what it was sent"
[ "$(cups_job_count)" = 0 ] || fail "the queue received $(cups_job_count) job(s)"
[ -z "$(entries_of "$CUPS_OUT")" ] || fail "the queue printed $(entries_of "$CUPS_OUT")"

finish
