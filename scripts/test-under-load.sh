#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that the test suite passes whatever the machine's speed: the ctest passes of
# scripts/test.sh (the optimised and the sanitizer build, configured and run as it runs them) go
# five times in a row on the machine as it is, once while stress-ng keeps every processor busy,
# and once pinned to two processors. Each run's result and time is printed, and a table of all of
# them at the end; the exit code is 1 when any run failed. Not part of the test command: it takes
# some fourteen times as long. Needs stress-ng (scripts/install-deps.sh --load).
#
# Usage: scripts/test-under-load.sh [--calm N] [--builds "release sanitize"] [-R REGEX] [-j JOBS]
#   --calm N     the runs on the machine as it is (5)
#   --builds B   which builds, of "release" and "sanitize" (both)
#   -R REGEX     only the ctest cases REGEX matches (all)
#   -j JOBS      ctest's parallel jobs (the processors' count, as scripts/test.sh takes)
set -euo pipefail
cd "$(dirname "$0")/.."

calm=5
builds="release sanitize"
regex=""
jobs=$(nproc)
while [ $# -gt 0 ]; do
    case $1 in
        --calm) calm=$2; shift 2 ;;
        --builds) builds=$2; shift 2 ;;
        -R) regex=$2; shift 2 ;;
        -j) jobs=$2; shift 2 ;;
        -j*) jobs=${1#-j}; shift ;;
        *) echo "usage: $0 [--calm N] [--builds \"release sanitize\"] [-R REGEX] [-j JOBS]" >&2; exit 2 ;;
    esac
done
command -v stress-ng >/dev/null || { echo "no stress-ng: run scripts/install-deps.sh --load" >&2; exit 1; }
command -v taskset >/dev/null || { echo "no taskset (util-linux)" >&2; exit 1; }

# The environment scripts/test.sh runs its suites in.
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-load.XXXXXX")
stress=""
stop_stress() {
    if [ -n "$stress" ]; then
        kill -TERM "$stress" 2>/dev/null || true
        wait "$stress" 2>/dev/null || true
        stress=""
    fi
}
trap 'stop_stress; rm -rf "$work"' EXIT
cp tests/lsan.supp "$work/lsan.supp"
chmod 755 "$work"
chmod 644 "$work/lsan.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

configure() {
    case $1 in
        release) cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ;;
        sanitize) cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTRIVEL_SANITIZE=ON >/dev/null ;;
        *) echo "unknown build $1" >&2; exit 2 ;;
    esac
    cmake --build "build/$1" -j"$jobs" >/dev/null
}

results=()
failed=0

# one_run BUILD CONDITION N [PREFIX...]: one ctest pass of BUILD, run under PREFIX.
one_run() {
    local build=$1 condition=$2 n=$3
    shift 3
    local log=$work/$build-$condition-$n.log start end rc=0 summary
    local select=()
    [ -z "$regex" ] || select=(-R "$regex")
    start=$(date +%s%N)
    "$@" ctest --test-dir "build/$build" --output-on-failure -j"$jobs" --timeout 900 \
        "${select[@]}" >"$log" 2>&1 || rc=$?
    end=$(date +%s%N)
    summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
    local line
    line=$(printf '%-8s %-12s %2s  %-4s %7.1f s  %s' "$build" "$condition" "$n" \
        "$([ "$rc" -eq 0 ] && echo pass || echo FAIL)" \
        "$(awk -v ns=$((end - start)) 'BEGIN {print ns / 1e9}')" "$summary")
    echo "$line"
    results+=("$line")
    if [ "$rc" -ne 0 ]; then
        failed=$((failed + 1))
        grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)' "$log" || true
        cp "$log" "build/$build-$condition-$n.log"
        echo "  the run's log is in build/$build-$condition-$n.log"
    fi
}

for build in $builds; do
    echo "=== $build build ==="
    configure "$build"
    for ((n = 1; n <= calm; n++)); do
        one_run "$build" calm "$n"
    done
    stress-ng --cpu "$(nproc)" --quiet >/dev/null 2>&1 &
    stress=$!
    one_run "$build" "stress-ng" 1
    stop_stress
    one_run "$build" "two-cpus" 1 taskset -c 0,1
done

echo "=== all runs: build, condition, run, result, time ==="
printf '%s\n' "${results[@]}"
[ "$failed" -eq 0 ] || { echo "$failed run(s) failed" >&2; exit 1; }
echo "every run passed"
