#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the project's own functions that neither program uses, and fails if there is one.
#
#   scripts/unused-functions.sh [BUILD_DIR] [JOBS]     (default build/gc, 8)
#
# Both programs are built with each function and datum in a section of its own and linked with
# --gc-sections: what the linker drops, and neither program holds under that name, nothing in
# ostrivel or ostrivel-print reaches. The build is unoptimised, so that a function is never
# reported only because each of its calls was inlined. Only functions of the project's namespace
# count, destructors aside (the compiler makes those whether or not they are called); library and
# Qt code is left out, and so is moc's meta-object code, reached through tables. A function that
# only the tests or the benchmarks call shows up here too: the tests should reach the behaviour
# the way the programs do.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/gc}
jobs=${2:-8}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

report=$(mktemp "${TMPDIR:-/tmp}/ostrivel-gc.XXXXXX")
trap 'rm -f "$report"' EXIT
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
      "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections" \
      "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections,--print-gc-sections" >/dev/null
if ! cmake --build "$dir" -j"$jobs" --target ostrivel ostrivel-print >"$report" 2>&1; then
    grep -v 'removing unused section' "$report" >&2
    exit 2
fi

# Link again, one program at a time, to read the linker's report whole.
: >"$report"
for program in app/ostrivel cli/ostrivel-print; do
    rm -f "$dir/$program"
    if ! cmake --build "$dir" -j1 --target "$(basename "$program")" >>"$report" 2>&1; then
        grep -v 'removing unused section' "$report" >&2
        exit 2
    fi
done

# "removing unused section '.text.<symbol>[<group>]' in file '<object>'": the code sections of
# the project's own objects (not moc's or the resource compiler's).
removed=$(sed -n "s/.*removing unused section '\.text\.\([^'[]*\)[^']*' in file '\([^']*\)'.*/\1 \2/p" \
              "$report" |
          grep -v -E ' [^ ]*(mocs_compilation|moc_[^/]*|qrc_[^/]*|_autogen/[^ ]*)\.cpp\.o\)?$' |
          cut -d' ' -f1 | sed -E 's/^(unlikely|hot|startup|exit)\.//' | sort -u || true)
# An inline function's copy is dropped from every object but one: those that are kept count.
kept=$(nm --defined-only "$dir/app/ostrivel" "$dir/cli/ostrivel-print" 2>/dev/null |
       awk 'NF == 3 { print $3 }' | sort -u)
unused=$(comm -23 <(echo "$removed") <(echo "$kept") | c++filt |
         grep -E '^ostrivel::' | grep -v -E '::~[^:]*\(\)$|::qt_static_metacall|::staticMetaObject' |
         sort -u || true)

if [[ -n $unused ]]; then
    echo "Functions of the project that neither program uses:"
    echo "$unused"
    exit 1
fi
echo "No unused functions of the project's own."
