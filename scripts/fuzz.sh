#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the engine's fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build/fuzz), and runs them side by side, each for a bounded time
# from its seeds in tests/fuzz/corpus/<target>/. Whatever a run finds is kept in
# build/fuzz/findings/ and fails the script.
# Usage: scripts/fuzz.sh [SECONDS]   (default 30 for each target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

compiler=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$compiler" ]; then
    echo "fuzz: no clang++ installed, fuzz targets skipped" >&2
    exit 0
fi
build=build/fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOSTRIVEL_FUZZ=ON >/dev/null
cmake --build "$build" -j"${FUZZ_JOBS:-6}"
ctest --test-dir "$build" --output-on-failure

findings="$build/findings"
mkdir -p "$findings"
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

targets=()
for seeds in tests/fuzz/corpus/*/; do
    targets+=("$(basename "$seeds")")
done
pids=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
    mkdir -p "$work/$target"
    "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" \
        "$work/$target" "tests/fuzz/corpus/$target" >"$work/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$work/$target.log")
        echo "fuzz: $target: no finding in $seconds s (${runs:-?} runs)"
    else
        echo "fuzz: $target FOUND A FAULT (input kept in $findings):" >&2
        tail -n 40 "$work/$target.log" >&2
        failed=1
    fi
done
exit "$failed"
