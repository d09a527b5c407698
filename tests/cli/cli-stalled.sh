#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print -P with a print server that stops answering (SIGSTOP) or dies: a cancel ends the
# run at once with exit code 130 and no job reaches the queue, even once the server resumes; a
# server that stays silent is named once --timeout's seconds have passed; one that dies is named
# as gone.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
cups_start || exit $?

mktree "$WORK/tree" --files 30000 --seed 9  # a run of about half a second
mkdir "$WORK/spool"
export TMPDIR=$WORK/spool

# start_run ARGS...: starts the program in the background; its pid goes to $RUN.
start_run() {
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
    RUN=$!
}

# wait_until_blocked: waits until the program has slept for a second without using the CPU,
# which it does only while it waits for the server (at most 60 s).
wait_until_blocked() {
    local previous="" now quiet=0 i
    for i in $(seq 1 600); do
        now=$(awk '{print $3, $14 + $15}' "/proc/$RUN/stat" 2>/dev/null) || return 1
        if [ "$now" = "$previous" ] && [ "${now%% *}" = S ]; then
            quiet=$((quiet + 1))
            [ "$quiet" -ge 10 ] && return 0
        else
            quiet=0
        fi
        previous=$now
        sleep 0.1
    done
    return 1
}

# interrupt_run WHAT: sends SIGINT and waits for the end; fails when that takes 5 s or more.
interrupt_run() {
    local start end
    start=$(date +%s%N)
    kill -INT "$RUN"
    wait "$RUN"
    RC=$?
    end=$(date +%s%N)
    echo "$1: ended $(((end - start) / 1000000)) ms after SIGINT"
    [ $(((end - start) / 1000000)) -lt 5000 ] || fail "$1: the run took $(((end - start) / 1000000)) ms to end"
}

# resume_and_check WHAT: lets the server go on and checks that no job of the run arrived.
resume_and_check() {
    kill -CONT "$CUPS_PID"
    sleep 2  # what the stopped server had in its buffers is handled by now
    [ -z "$(lpstat -o "$CUPS_QUEUE" 2>/dev/null)" ] ||
        fail "$1: the queue holds $(lpstat -o "$CUPS_QUEUE")"
    [ "$(cups_job_count)" = 0 ] || fail "$1: the server accepted $(cups_job_count) job(s)"
    [ -z "$(entries_of "$CUPS_OUT")" ] || fail "$1: the queue printed $(entries_of "$CUPS_OUT")"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1: left $(entries_of "$WORK/spool")"
}

# Stopped while the listing is drawn: the hand-over waits on it until the SIGINT.
start_run -P "$CUPS_QUEUE" "$WORK/tree"
sleep 0.2
kill -STOP "$CUPS_PID"
wait_until_blocked || fail "the run did not wait for the stopped server"
interrupt_run "stopped during the run"
expect_rc 130 "stopped during the run"
expect_err "ostrivel-print: Printing canceled" "stopped during the run"
resume_and_check "stopped during the run"

# Stopped before the run: the queue cannot even be looked up; the SIGINT ends the wait.
kill -STOP "$CUPS_PID"
start_run -P "$CUPS_QUEUE" "$WORK/tree"
wait_until_blocked || fail "the run did not wait for the server stopped before it"
interrupt_run "stopped before the run"
expect_rc 130 "stopped before the run"
expect_err "ostrivel-print: Printing canceled" "stopped before the run"

# Without a signal the run ends when the server has kept it waiting for --timeout's seconds; the
# default 30 would have kept it waiting for ten times as long.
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
for i in $(seq 1 50); do [ -s "$WORK/proxy-port" ] && break; sleep 0.1; done
CUPS_SERVER=127.0.0.1:$(cat "$WORK/proxy-port") start_run -P "$CUPS_QUEUE" "$WORK/tree"
wait_until_blocked || fail "the run did not wait for the stalled document"
[ "$(cups_job_count)" = 1 ] || fail "the job was not created before the stall: $(cups_job_count) jobs"
interrupt_run "stalled in the document"
expect_rc 130 "stalled in the document"
kill "$proxy"
wait "$proxy" 2>/dev/null
sleep 1
[ -z "$(lpstat -o "$CUPS_QUEUE" 2>/dev/null)" ] ||
    fail "the created job was not cancelled: $(lpstat -o "$CUPS_QUEUE")"
[ -z "$(entries_of "$CUPS_OUT")" ] || fail "the stalled job printed $(entries_of "$CUPS_OUT")"

# A server that dies during the hand-over is named as gone, not as a missing file.
start_run -P "$CUPS_QUEUE" "$WORK/tree"
sleep 0.2
kill -STOP "$CUPS_PID"
wait_until_blocked || fail "the run did not wait for the stopped server"
kill -KILL "$CUPS_PID"
wait "$RUN"
RC=$?
wait "$CUPS_PID" 2>/dev/null
CUPS_PID=
expect_rc 1 "a server that dies"
expect_err "ostrivel-print: The print server $CUPS_SERVER went away: " "a server that dies"
[ -z "$(entries_of "$WORK/spool")" ] || fail "a server that died left $(entries_of "$WORK/spool")"

finish
