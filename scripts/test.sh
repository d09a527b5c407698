#!/usr/bin/env bash
# Builds Ostrivel twice (optimised, and with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs the whole test suite in each build. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900
}

echo "=== optimised build ==="
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "=== sanitizer build ==="
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTRIVEL_SANITIZE=ON
