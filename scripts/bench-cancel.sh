#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how soon ostrivel-print ends after SIGINT: the signal is sent at N random moments of
# a run (uniform over the first SPAN seconds), and the time from the signal to the program's end
# is reported as its median, 90th percentile and maximum, with the moment of the worst case.
#
# Usage: scripts/bench-cancel.sh [--build DIR] [--runs N] [--span SECONDS] [--files N]
#                                [-- ARGS...]
#   defaults: build/release, 100 runs, 1.5 s, a tree of 100,000 files; ARGS default to
#   "-o OUT.pdf TREE" (TREE and OUT stand for the generated tree and a scratch file).
# The tree is made once under $BENCH_TREES (default /tmp/ostrivel-bench-trees) and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=100
span=1.5
files=100000
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --span) span=$2; shift 2 ;;
        --files) files=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
trees=${BENCH_TREES:-/tmp/ostrivel-bench-trees}
tree=$trees/cancel-$files
if [ ! -d "$tree" ]; then
    mkdir -p "$trees"
    python3 tests/support/mktree.py "$tree.part" --files "$files" --seed 3 >/dev/null
    mv "$tree.part" "$tree"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-cancel.XXXXXX")
trap 'rm -rf "$work"' EXIT
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(-o OUT.pdf TREE)
for i in "${!args[@]}"; do
    args[$i]=${args[$i]//TREE/$tree}
    args[$i]=${args[$i]//OUT/$work/out}
done
python3 - "$runs" "$span" "$build/cli/ostrivel-print" "${args[@]}" <<'PY'
import random, signal, statistics, subprocess, sys, time
# A script run in the background passes SIGINT on ignored; the program must get it as a user's.
def default_interrupt():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
runs, span, command = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
latencies = []
for _ in range(runs):
    moment = random.uniform(0, span)
    run = subprocess.Popen(command, preexec_fn=default_interrupt, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    start = time.monotonic()
    time.sleep(max(0.0, start + moment - time.monotonic()))
    sent = time.monotonic()
    run.send_signal(signal.SIGINT)
    code = run.wait()
    ended = time.monotonic()
    if code == 0:
        continue  # the run was over before the signal
    latencies.append(((ended - sent) * 1000, moment * 1000, code))
if not latencies:
    sys.exit("every run ended before its signal")
ms = sorted(l[0] for l in latencies)
worst = max(latencies)
print(f"{len(latencies)} cancelled runs of {runs}: median {statistics.median(ms):.0f} ms, "
      f"90th percentile {ms[int(len(ms) * 0.9) - 1]:.0f} ms, max {worst[0]:.0f} ms "
      f"(signal at {worst[1]:.0f} ms, exit {worst[2]})")
PY
