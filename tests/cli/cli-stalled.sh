#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print -P with a print server that stops answering (SIGSTOP) or dies: a cancel ends the
# run at once with exit code 130 and no job reaches the queue, even once the server resumes; a
# server that stays silent is named once --timeout's seconds have passed; one that dies is named
# as gone.
#   cli-stalled.sh PROGRAM [LATENCY-FS]
# Each moment is held rather than timed: the latency file system's gate holds the listing while
# the server is stopped, and a run waits on the stopped server once its request lies unread in
# the server's socket buffers.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
source "$ROOT/tests/support/latency-fs-harness.sh"
LATENCY_FS=${2:-}
cups_start || exit $?
# After cups_start, whose EXIT trap this one keeps.
trap "latency_fs_stop; $(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")" EXIT

mktree "$WORK/tree" --files 3000 --seed 9
# The gate: a folder the listing reaches only after its first pages.
mkdir "$WORK/tree/zz-gate"
touch "$WORK/tree/zz-gate/last.txt"
mkdir "$WORK/spool"
export TMPDIR=$WORK/spool
# A run's own server bound, far above any bound below: a run that ends before it was ended by
# the signal, not by giving up on the server.
NO_BOUND=(--timeout=3600)

# start_run ARGS...: starts the program in the background; its pid goes to $RUN.
start_run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
    RUN=$!
}

# wait_until_waiting WHAT: waits until the run has sent the stopped server a request it has not
# read, so the run is waiting on the server.
wait_until_waiting() {
    cups_wait_unread_request || fail "$1: the run sent the stopped server nothing"
}

# interrupt_run WHAT: sends SIGINT and waits for the end. The run is ended by the hang guard if
# it has not ended a minute later; the time it took is shown, not asserted.
interrupt_run() {
    local start end i
    start=$(date +%s%N)
    kill -INT "$RUN"
    for ((i = 0; i < 6000; i++)); do
        kill -0 "$RUN" 2>/dev/null || break
        sleep 0.01
    done
    if kill -0 "$RUN" 2>/dev/null; then
        fail "$1: the run did not end after SIGINT"
        kill -KILL "$RUN"
    fi
    wait "$RUN"
    RC=$?
    end=$(date +%s%N)
    echo "$1: ended $(((end - start) / 1000000)) ms after SIGINT"
}

# resume_and_check WHAT: lets the server go on and checks that no job of the run arrived.
resume_and_check() {
    kill -CONT "$CUPS_PID"
    cups_wait_drained || fail "$1: the resumed server did not read what it was sent"
    [ -z "$(lpstat -o "$CUPS_QUEUE" 2>/dev/null)" ] ||
        fail "$1: the queue holds $(lpstat -o "$CUPS_QUEUE")"
    [ "$(cups_job_count)" = 0 ] || fail "$1: the server accepted $(cups_job_count) job(s)"
    [ -z "$(entries_of "$CUPS_OUT")" ] || fail "$1: the queue printed $(entries_of "$CUPS_OUT")"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1: left $(entries_of "$WORK/spool")"
}

# start_held_run: starts a print of the tree through the latency file system and waits until the
# listing is held at the gate; returns 1 when the file system cannot be mounted here.
start_held_run() {
    latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 0 /zz-gate || return 1
    start_run "${NO_BOUND[@]}" -P "$CUPS_QUEUE" "$WORK/mnt"
    latency_fs_wait_held || fail "the run never reached the gate"
}

# Stopped while the listing is drawn: the hand-over waits on it until the SIGINT.
if start_held_run; then
    kill -STOP "$CUPS_PID"
    latency_fs_release
    wait_until_waiting "stopped during the run"
    interrupt_run "stopped during the run"
    expect_rc 130 "stopped during the run"
    expect_err "ostrivel-print: Printing canceled" "stopped during the run"
    resume_and_check "stopped during the run"
    latency_fs_stop
else
    echo "stopped during the run: skipped, $LATENCY_FS_WHY"
fi

# Stopped before the run: the queue cannot even be looked up; the SIGINT ends the wait.
kill -STOP "$CUPS_PID"
start_run "${NO_BOUND[@]}" -P "$CUPS_QUEUE" "$WORK/tree"
wait_until_waiting "stopped before the run"
interrupt_run "stopped before the run"
expect_rc 130 "stopped before the run"
expect_err "ostrivel-print: Printing canceled" "stopped before the run"

# Without a signal the run ends when the server has kept it waiting for --timeout's seconds; the
# default 30 would have kept it waiting for ten times as long. That bound is the promise here.
start=$(date +%s)
run --timeout=3 -P "$CUPS_QUEUE" "$WORK/tree"
took=$(($(date +%s) - start))
echo "stopped before the run, no signal, --timeout=3: ended after $took s"
[ "$took" -lt 30 ] || fail "--timeout=3 did not shorten the wait: $took s"
expect_rc 1 "a server that does not answer"
expect_err "ostrivel-print: The print server $CUPS_SERVER does not answer" "a server that does not answer"
resume_and_check "stopped before the run"

# A server that stops reading in the middle of the document (a proxy in front of it does): the
# job it has created already is cancelled over a connection of its own, and never prints.
python3 "$ROOT/tests/support/stalling-proxy.py" "${CUPS_SERVER##*:}" 16384 "$WORK/proxy-port" &
proxy=$!
for i in $(seq 1 6000); do [ -s "$WORK/proxy-port" ] && break; sleep 0.01; done
CUPS_SERVER=127.0.0.1:$(cat "$WORK/proxy-port") start_run "${NO_BOUND[@]}" -P "$CUPS_QUEUE" "$WORK/tree"
for i in $(seq 1 6000); do
    [ -s "$WORK/proxy-port.stalled" ] && [ "$(cups_job_count)" = 1 ] && break
    kill -0 "$RUN" 2>/dev/null || break
    sleep 0.01
done
[ -s "$WORK/proxy-port.stalled" ] || fail "the proxy never stalled the document"
[ "$(cups_job_count)" = 1 ] || fail "the job was not created before the stall: $(cups_job_count) jobs"
interrupt_run "stalled in the document"
expect_rc 130 "stalled in the document"
kill "$proxy"
wait "$proxy" 2>/dev/null
# The cancel is the promise; the minute only keeps a job that stays from holding the test.
for i in $(seq 1 600); do
    [ -z "$(lpstat -o "$CUPS_QUEUE" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(lpstat -o "$CUPS_QUEUE" 2>/dev/null)" ] ||
    fail "the created job was not cancelled: $(lpstat -o "$CUPS_QUEUE")"
[ -z "$(entries_of "$CUPS_OUT")" ] || fail "the stalled job printed $(entries_of "$CUPS_OUT")"

# A server that dies during the hand-over is named as gone, not as a missing file.
if start_held_run; then
    kill -STOP "$CUPS_PID"
    latency_fs_release
    wait_until_waiting "a server that dies"
    kill -KILL "$CUPS_PID"
    wait "$RUN"
    RC=$?
    wait "$CUPS_PID" 2>/dev/null
    CUPS_PID=
    expect_rc 1 "a server that dies"
    expect_err "ostrivel-print: The print server $CUPS_SERVER went away: " "a server that dies"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "a server that died left $(entries_of "$WORK/spool")"
    latency_fs_stop
else
    echo "a server that dies: skipped, $LATENCY_FS_WHY"
fi

finish
