#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print -P against print servers that misbehave (tests/support/fake-ipp-server.py): a
# SIGINT at any moment ends the run at once with exit 130 and nothing printed; without one the
# run ends by itself at the server bound with exit 1 and a message naming what the server did.
# -P refuses names that are no queue, and a queue that does not accept jobs, before any listing.
# A job the server has made is cancelled there within the half second a SIGINT leaves, and
# --timeout bounds all of the run's exchanges together. The random answers and moments come from
# a seed that the script prints; OSTRIVEL_TEST_SEED=N replays them, each case's moments the same
# whatever the other cases did.
source "$(dirname "$0")/lib.sh"
# Job control on: a background command of a script would otherwise start with SIGINT ignored,
# and a signal sent before the program sets its own handler would be lost.
set -m

SEED=${OSTRIVEL_TEST_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "seed $SEED (OSTRIVEL_TEST_SEED=$SEED replays it)"
export FAKE_IPP_SEED=$SEED
export FAKE_IPP_LOG=$WORK/requests
mkdir -p "$WORK/tree/sub" "$WORK/spool"
touch "$WORK/tree/a.txt" "$WORK/tree/sub/b.txt"
export TMPDIR=$WORK/spool
# What a run is given before it is taken for hung: only a guard, so that a hung run ends the
# test; the outcome (exit code, message) tells a cancel from a run that gave up on the server.
HANG_LIMIT_MS=60000
# A run left to end by itself at --timeout's seconds must end well before the default bound of
# 30 s would have ended it: that bound is the promise, and it is given room.
TIMEOUT_KEPT_MS=20000
# The server bound for the runs that end by themselves, when the program takes one.
BOUND=2
if "$CLI" --help | grep -- '--timeout' >/dev/null; then
    BOUND_OPTION=(--timeout="$BOUND")
else
    BOUND_OPTION=()
fi

# start_server MODE: the fake server in MODE; CUPS_SERVER names it.
start_server() {
    rm -f "$WORK/port" "$WORK/port.log" "$WORK/port.release" "$FAKE_IPP_LOG"
    python3 "$ROOT/tests/support/fake-ipp-server.py" "$1" "$WORK/port" &
    SERVER=$!
    for _ in $(seq 1 6000); do [ -s "$WORK/port" ] && break; sleep 0.01; done
    export CUPS_SERVER=127.0.0.1:$(cat "$WORK/port")
}

stop_server() {
    kill "$SERVER" 2>/dev/null
    wait "$SERVER" 2>/dev/null
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# moments CASE COUNT: COUNT moments of 1 to 1000 ms for the case named CASE, from a sequence of
# its own that the run's seed and the name seed. A shared sequence would give a case other
# moments in a replay whenever an earlier case drew more or fewer, or a case is added.
moments() {
    python3 -c 'import random, sys
sequence = random.Random(sys.argv[1] + ":" + sys.argv[2])
print(*(sequence.randint(1, 1000) for _ in range(int(sys.argv[3]))))' "$SEED" "$1" "$2"
}

# wait_held RUN WHAT: until the server says it holds the run's request or answer.
wait_held() {
    local i
    for ((i = 0; i < 6000; i++)); do
        kill -0 "$1" 2>/dev/null || break
        grep -qs '^holding' "$WORK/port.log" && break
        sleep 0.01
    done
    grep -qs '^holding' "$WORK/port.log" || fail "$2: the server never held a request"
}

# wait_polling RUN WHAT: until the run's main thread, which makes the exchanges, sleeps in poll:
# with the server holding the rest of an answer it has had all sent so far, it then waits for it.
wait_polling() {
    local i
    for ((i = 0; i < 6000; i++)); do
        [ "$(cat "/proc/$1/wchan" 2>/dev/null)" = do_sys_poll ] &&
            [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = S ] && return
        kill -0 "$1" 2>/dev/null || break
        sleep 0.01
    done
    fail "$2: the run never waited for the rest of the answer"
}

# timed_run SIGNAL_AFTER_MS ARGS...: runs the program, sends SIGINT after SIGNAL_AFTER_MS (none
# when empty; "reported": as soon as it has written to standard error; "logged:LINE": as soon as
# the server has logged LINE; "held": once the server says it holds the run's request;
# "reading": once it holds an answer and the run waits for its rest), and kills it once it has
# run HANG_LIMIT_MS past that or past its own bound. Sets RC and ENDED_MS (from the signal, or
# from the start).
timed_run() {
    local after=$1
    shift
    "$CLI" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
    local run=$! start signalled limit
    start=$(now_ms)
    if [ -n "$after" ]; then
        # The moment is counted from when the program takes SIGINT: a signal before that would
        # end it by the default action, or be lost where the script's caller ignores SIGINT.
        # Until the program is started, the shell's own child catches SIGINT, and has not yet
        # emptied the last run's standard error.
        local mask program
        program=$(readlink -f "$CLI")
        while kill -0 "$run" 2>/dev/null; do
            mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$run/status" 2>/dev/null)
            [ "$(readlink "/proc/$run/exe" 2>/dev/null)" = "$program" ] && [ -n "$mask" ] &&
                (((16#$mask & 2) != 0)) && break
            sleep 0.002
        done
        if [ "$after" = reported ]; then
            # Once the run has said how it ended: the program is then on its way out.
            while kill -0 "$run" 2>/dev/null && [ ! -s "$WORK/err" ]; do sleep 0.001; done
        elif [[ $after == logged:* ]]; then
            while kill -0 "$run" 2>/dev/null && ! grep -qxF "${after#logged:}" "$FAKE_IPP_LOG" \
                2>/dev/null; do sleep 0.001; done
        elif [ "$after" = held ]; then
            wait_held "$run" "$*"
        elif [ "$after" = reading ]; then
            wait_held "$run" "$*"
            wait_polling "$run" "$*"
        else
            sleep "$(printf '0.%03d' "$after")"
        fi
        signalled=$(now_ms)
        kill -INT "$run" 2>/dev/null
    else
        signalled=$start
    fi
    limit=$((signalled + HANG_LIMIT_MS))
    [ -n "$after" ] || limit=$((limit + BOUND * 1000))
    while kill -0 "$run" 2>/dev/null && [ "$(now_ms)" -lt "$limit" ]; do sleep 0.01; done
    if kill -0 "$run" 2>/dev/null; then
        kill -KILL "$run"
        fail "$* hung"
    fi
    wait "$run"
    RC=$?
    ENDED_MS=$(($(now_ms) - signalled))
}

expect_nothing_printed() {
    [ ! -s "$WORK/out" ] || fail "$1: printed $(head -c 200 "$WORK/out")"
    [ -z "$(entries_of "$WORK/spool")" ] || fail "$1: left $(entries_of "$WORK/spool")"
}

declare -A FAULT=(
    [silent]="does not answer"
    [drip]="does not answer"
    [chunked]="does not answer"
    [close]="went away"
    [garbage]="answered in a language other than IPP"
    [not-http]="answered in a language other than IPP"
    [random]="answered in a language other than IPP"
    [bad-status]="answered with an IPP status that IPP does not define, 0x7777"
    [nameless]="answered with attributes that name no printer queue"
)
# The servers that fail the run at once, before any signal can come.
AT_ONCE=" close garbage not-http random bad-status nameless "

for mode in silent drip chunked close garbage not-http random bad-status nameless; do
    start_server "$mode"
    read -ra drawn <<<"$(moments "$mode" 3)"
    echo "$mode: SIGINT moments ${drawn[*]} ms (seed $SEED)"
    for after in "${drawn[@]}"; do
        timed_run "$after" -P listings "$WORK/tree"
        echo "$mode: SIGINT after $after ms: ended $ENDED_MS ms later (exit $RC)"
        # A server that fails at once may end the run before the signal; one that never answers
        # cannot, so its run ends only by the cancel.
        if [ "$RC" -ne 1 ] || [ "${FAULT[$mode]}" = "does not answer" ]; then
            expect_rc 130 "$mode, SIGINT after $after ms"
            expect_err "ostrivel-print: Printing canceled" "$mode, SIGINT after $after ms"
        fi
        expect_nothing_printed "$mode, SIGINT after $after ms"
    done
    if [ ${#BOUND_OPTION[@]} -gt 0 ] || [[ $AT_ONCE == *" $mode "* ]]; then
        # A server that fails at once keeps the program's own bound: a loaded machine may take
        # longer than the short one to read 100 MB, twice.
        if [[ $AT_ONCE == *" $mode "* ]]; then
            bound=()
        else
            bound=("${BOUND_OPTION[@]}")
        fi
        timed_run "" "${bound[@]}" -P listings "$WORK/tree"
        echo "$mode: no signal: ended after $ENDED_MS ms (exit $RC)"
        [ "$ENDED_MS" -lt "$TIMEOUT_KEPT_MS" ] || fail "$mode, no signal: ended after $ENDED_MS ms"
        expect_rc 1 "$mode, no signal"
        expect_err "ostrivel-print: The print server $CUPS_SERVER ${FAULT[$mode]}" "$mode, no signal"
        expect_nothing_printed "$mode, no signal"
    fi
    # A server that fails at once: a SIGINT that comes after the failure was reported, while the
    # program ends, does not change the outcome into a cancel.
    if [[ $AT_ONCE == *" $mode "* ]]; then
        for round in 1 2 3; do
            timed_run reported -P listings "$WORK/tree"
            echo "$mode: SIGINT once reported: ended $ENDED_MS ms later (exit $RC)"
            expect_rc 1 "$mode, SIGINT once the failure is reported"
            expect_err "ostrivel-print: The print server $CUPS_SERVER ${FAULT[$mode]}" \
                "$mode, SIGINT once the failure is reported"
            expect_nothing_printed "$mode, SIGINT once the failure is reported"
        done
    fi
    stop_server
done

# A job that the server holds in its document: a SIGINT ends the run within half a second (the
# print-server benchmark measures it; the bound here is a hang's, generous for a loaded machine),
# having cancelled the job on the server, or saying that the cancel got no answer in time.
while IFS='|' read -r mode cancel message; do
    start_server "$mode"
    timed_run "logged:Send-Document held" -P listings "$WORK/tree"
    echo "$mode: SIGINT while the server holds the document: ended $ENDED_MS ms later (exit $RC)"
    expect_rc 130 "$mode"
    expect_err "ostrivel-print: Printing canceled${message//SERVER/$CUPS_SERVER}" "$mode"
    grep -qxF "$cancel" "$FAKE_IPP_LOG" ||
        fail "$mode: the server got no cancel of the job: $(tr '\n' ';' <"$FAKE_IPP_LOG")"
    [ "$ENDED_MS" -lt 2000 ] || fail "$mode: the run ended $ENDED_MS ms after SIGINT"
    expect_nothing_printed "$mode"
    stop_server
done <<'CASES'
hold-document|Cancel-Job 1|; the print server SERVER canceled job listings-1
hold-cancel|Cancel-Job 1 held|, but the print server SERVER did not answer the cancel of job listings-1 in time
CASES

# A SIGINT while the run reads a large answer, held in its middle until the run provably waits
# for the rest: the run ends canceled, having freed what it had read (the sanitizer build's checks
# end it otherwise).
start_server hold-answer
timed_run reading -P listings "$WORK/tree"
echo "hold-answer: SIGINT while the run waits for the rest of the answer: ended $ENDED_MS ms later (exit $RC)"
expect_rc 130 "SIGINT in the middle of an answer"
expect_err "ostrivel-print: Printing canceled" "SIGINT in the middle of an answer"
expect_nothing_printed "SIGINT in the middle of an answer"
touch "$WORK/port.release"
stop_server

# A server that answers each request well inside --timeout cannot hold the run for longer than
# --timeout in all: timed_run fails a run that goes on HANG_LIMIT_MS past it, where a bound on
# each request alone would let this one run seven times half the bound. Its first answer came in
# time, or the run would not have asked more.
DRIBBLE_BOUND=3
export FAKE_IPP_ANSWER_SECONDS=1.5
start_server dribble
BOUND=$DRIBBLE_BOUND timed_run "" --timeout=$DRIBBLE_BOUND -P listings "$WORK/tree"
echo "dribble, answers of 1.5 s, --timeout=$DRIBBLE_BOUND: ended after $ENDED_MS ms (exit $RC)"
expect_rc 1 "a dribbling server"
expect_err "ostrivel-print: The print server $CUPS_SERVER does not answer" "a dribbling server"
[ "$(grep -c . "$FAKE_IPP_LOG")" -ge 2 ] ||
    fail "the dribbling server's first answer did not come in time: $(tr '\n' ';' <"$FAKE_IPP_LOG")"
expect_nothing_printed "a dribbling server"
stop_server
unset FAKE_IPP_ANSWER_SECONDS

# Names that are no queue, and a queue that takes no jobs, fail before the listing.
start_server refusing
run -P listings "$WORK/tree"
expect_rc 1 "a queue that does not accept jobs"
expect_err "ostrivel-print: printer queue 'listings' is not accepting jobs" "a refusing queue"
expect_nothing_printed "a refusing queue"
stop_server
start_server accepting
while IFS='|' read -r name message; do
    run -P "$name" "$WORK/tree"
    expect_rc 1 "-P '$name'"
    expect_err "ostrivel-print: no printer queue named '$name'$message" "-P '$name'"
    expect_nothing_printed "-P '$name'"
done <<'CASES'
/|: the queue's name before '/' is empty
/listings|: the queue's name before '/' is empty
listings/|: the instance after '/' is empty
listings/draft|
other|
CASES
stop_server

# A request the server holds: a SIGINT while it waits on Create-Job's answer ends the run before
# any document is sent; one while it waits on the document's answer cancels the created job over
# a connection of its own. Either way the exit code is 130 and nothing is printed.
for held in create-job send-document; do
    start_server "hold-$held"
    timed_run held -P listings "$WORK/tree"
    echo "held $held: SIGINT: ended $ENDED_MS ms later (exit $RC)"
    expect_rc 130 "SIGINT while $held is held"
    expect_err "ostrivel-print: Printing canceled" "SIGINT while $held is held"
    expect_nothing_printed "SIGINT while $held is held"
    case $held in
        create-job)
            ! grep -q 'Send-Document' "$WORK/port.log" ||
                fail "a document was sent after the cancel: $(cat "$WORK/port.log")" ;;
        send-document)
            grep -qx 'Cancel-Job job 1' "$WORK/port.log" ||
                fail "the held job was not cancelled: $(cat "$WORK/port.log")" ;;
    esac
    touch "$WORK/port.release"
    stop_server
done

[ "$FAILURES" -eq 0 ] || echo "random seed $SEED; replay with OSTRIVEL_TEST_SEED=$SEED" >&2
finish
