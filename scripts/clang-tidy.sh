#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the root .clang-tidy on every C++ source of the project that a build
# compiles, from that build's compile_commands.json, several files at a time. Any finding fails.
#   scripts/clang-tidy.sh [BUILD-DIR (build/release)] [JOBS (all processors)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=${2:-$(nproc)}
database=$build/compile_commands.json
[ -f "$database" ] || { echo "no $database: configure that build first" >&2; exit 1; }

# The project's own sources: not the files the build generates (moc, rcc) inside its folder.
sources() {
    python3 - "$database" "$PWD" "$(realpath "$build")" <<'PY'
import json, os, sys
database, root, build = sys.argv[1:]
files = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(database))}
for f in sorted(files):
    if f.startswith(root + "/") and not f.startswith(build + "/"):
        sys.stdout.write(f + "\0")
PY
}

# clang-tidy counts the warnings it filtered out of system headers on standard error; only its
# findings, on standard output, matter.
if ! sources | xargs -0 -P "$jobs" -n 2 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    2> >(grep -v ' warnings\? generated\.$' >&2); then
    echo "clang-tidy: findings above" >&2
    exit 1
fi
echo "clang-tidy: no findings in $(sources | tr -cd '\0' | wc -c) files"
