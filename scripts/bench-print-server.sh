#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times ostrivel-print -P against each mode of the misbehaving print server
# (tests/support/fake-ipp-server.py): how long a run takes to end by itself, and how soon it ends
# after SIGINT sent at N random moments of its first second and a half.
#
# Usage: scripts/bench-print-server.sh [--build DIR] [--runs N] [--timeout SECONDS]
#   defaults: build/release, 10 SIGINTs per mode, the program's own bound (30 s)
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
PY
