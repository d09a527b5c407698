#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Ostrivel twice (optimised, and with AddressSanitizer and UndefinedBehaviorSanitizer),
# runs the whole test suite in each build and clang-tidy on the sources, checks that neither
# program carries a function of the project's that nothing reaches (scripts/unused-functions.sh)
# and that the Debian packages built twice, in two other folders under different umasks, time
# zones and locales, come out the same (tests/scripts/reproducible-package.sh), then runs the engine's fuzz targets for a bounded time
# each (scripts/fuzz.sh). Any failure, sanitizer report, clang-tidy finding, unused function or
# fuzz finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Leaks are reported too, except those of the libraries named in tests/lsan.supp. The list is
# copied where the tests that run as an unprivileged user can read it too.
suppressions=$(mktemp "${TMPDIR:-/tmp}/ostrivel-lsan.XXXXXX")
trap 'rm -f "$suppressions"' EXIT
cp tests/lsan.supp "$suppressions"
chmod 644 "$suppressions"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 900
}

echo "=== optimised build ==="
run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "=== clang-tidy ==="
scripts/clang-tidy.sh build/release "$jobs"
echo "=== unused functions ==="
# Both programs linked with --gc-sections in a build of their own: some ninety seconds cold.
scripts/unused-functions.sh build/gc "$jobs"
echo "=== reproducible package ==="
# Two fresh dpkg-buildpackage builds of the packages in two folders, compared byte for byte:
# some three minutes, so it runs once here rather than in every ctest run.
bash tests/scripts/reproducible-package.sh . "$((jobs > 1 ? jobs / 2 : 1))"
echo "=== sanitizer build ==="
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTRIVEL_SANITIZE=ON
echo "=== fuzz targets ==="
scripts/fuzz.sh "${OSTRIVEL_FUZZ_SECONDS:-30}"
