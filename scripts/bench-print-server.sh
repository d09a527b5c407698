#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times ostrivel-print -P against each mode of the misbehaving print server
# (tests/support/fake-ipp-server.py): how long a run takes to end by itself, and how soon it ends
# after SIGINT sent at N random moments of its first second and a half. Then: how soon a run ends
# after a SIGINT while the server holds its job's document, when the server answers the job's
# cancel (hold-document) and when it never does (hold-cancel); and how long a run takes with a
# server that answers each request at 90 % of --timeout (dribble; --timeout=5 unless given).
#
# Usage: scripts/bench-print-server.sh [--build DIR] [--runs N] [--timeout SECONDS]
#   defaults: build/release, 10 SIGINTs per mode, the program's own bound (30 s)
#   MODES="..." chooses the modes of the first part; HELD_ONLY=1 skips it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=10
timeout=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --timeout) timeout=(--timeout="$2"); shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-server-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
touch "$work/tree/a.txt"
python3 - "$runs" "$work" "$build/cli/ostrivel-print" "${timeout[@]}" <<'PY'
import os, random, signal, statistics, subprocess, sys, time
# A script run in the background passes SIGINT on ignored; the program must get it as a user's.
def default_interrupt():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
runs, work, cli, *bound = sys.argv[1:]
runs = int(runs)
modes = os.environ.get("MODES", "silent drip chunked close garbage").split()
if os.environ.get("HELD_ONLY"):
    modes = []
for mode in modes:
    port_file = os.path.join(work, f"port-{mode}")
    server = subprocess.Popen(["python3", "tests/support/fake-ipp-server.py", mode, port_file])
    while not os.path.exists(port_file):
        time.sleep(0.01)
    env = dict(os.environ, CUPS_SERVER="127.0.0.1:" + open(port_file).read())
    command = [cli, *bound, "-P", "listings", os.path.join(work, "tree")]
    start = time.monotonic()
    alone = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
    alone_s = time.monotonic() - start
    latencies = []
    for _ in range(runs):
        run = subprocess.Popen(command, env=env, preexec_fn=default_interrupt, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(random.uniform(0, 1.5))
        sent = time.monotonic()
        run.send_signal(signal.SIGINT)
        code = run.wait()
        latency = (time.monotonic() - sent) * 1000
        latencies.append((latency, code))
        if latency > 500:
            print(f"{mode}: SIGINT at a moment of the run took {latency:.0f} ms (exit {code})")
    server.kill()
    server.wait()
    ms = sorted(l[0] for l in latencies)
    codes = sorted({l[1] for l in latencies})
    print(f"{mode:8} by itself: {alone_s:6.2f} s, exit {alone.returncode}, "
          f"{alone.stderr.decode().strip()!r}; after SIGINT: median {statistics.median(ms):.0f} ms, "
          f"max {ms[-1]:.0f} ms (exit codes {codes})")

def start_server(mode, **environment):
    port_file = os.path.join(work, f"port-{mode}")
    log = os.path.join(work, f"log-{mode}")
    for name in (port_file, log):
        if os.path.exists(name):
            os.remove(name)
    server = subprocess.Popen(["python3", "tests/support/fake-ipp-server.py", mode, port_file],
                              env=dict(os.environ, FAKE_IPP_LOG=log, **environment))
    while not os.path.exists(port_file):
        time.sleep(0.01)
    env = dict(os.environ, CUPS_SERVER="127.0.0.1:" + open(port_file).read())
    return server, env, log

def logged(log, line):
    try:
        return line in open(log).read().splitlines()
    except FileNotFoundError:
        return False

for mode in ("hold-document", "hold-cancel"):
    server, env, log = start_server(mode)
    latencies, messages = [], set()
    for _ in range(runs):
        open(log, "w").close()
        run = subprocess.Popen([cli, "-P", "listings", os.path.join(work, "tree")], env=env,
                               preexec_fn=default_interrupt, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        while not logged(log, "Send-Document held") and run.poll() is None:
            time.sleep(0.001)
        sent = time.monotonic()
        run.send_signal(signal.SIGINT)
        _, err = run.communicate()
        latencies.append((time.monotonic() - sent) * 1000)
        messages.add(f"exit {run.returncode}: {err.decode().strip()}")
    server.kill()
    server.wait()
    ms = sorted(latencies)
    print(f"{mode}: SIGINT while the document is held: median {statistics.median(ms):.0f} ms, "
          f"max {ms[-1]:.0f} ms over {runs} runs; {' | '.join(sorted(messages))}")

seconds = int(bound[0].split("=")[1]) if bound else 5
server, env, log = start_server("dribble", FAKE_IPP_ANSWER_SECONDS=str(seconds * 0.9))
start = time.monotonic()
alone = subprocess.run([cli, f"--timeout={seconds}", "-P", "listings", os.path.join(work, "tree")],
                       env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE)
took = time.monotonic() - start
server.kill()
server.wait()
requests = len(open(log).read().splitlines())
print(f"dribble: answers of {seconds * 0.9:.1f} s, --timeout={seconds}: ended after {took:.2f} s, "
      f"exit {alone.returncode}, {requests} requests, {alone.stderr.decode().strip()!r}")
PY
