#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print over a chain of thousands of directories (5,000 by default), far deeper than the
# system's path limit: the whole listing comes out, and the run's peak memory (its VmHWM, as the
# kernel's rusage reports it for the finished child) stays under a bound (LIMIT_KB), since the
# walk's memory grows with the depth and not with the square of it: a walk that kept each level's
# full path took 670 MB here at 10,000 levels, and would take a quarter of that at 5,000. Only
# memory is asserted, never time.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
# Usage: cli-deep-tree.sh PROGRAM [DEPTH [LIMIT_KB]]; a limit of 0 asserts no bound.
DEPTH=${2:-5000}
LIMIT_KB=${3:-65536}

# Each level holds a file of one byte and the next level, made through descriptors.
python3 - "$WORK/deep" "$DEPTH" <<'PY'
import os, sys
root, depth = sys.argv[1], int(sys.argv[2])
os.mkdir(root)
fd = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
for _ in range(depth):
    os.mkdir("d", dir_fd=fd)
    with open(os.open("f.txt", os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "w") as f:
        f.write("x")
    below = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = below
os.close(fd)
PY

peak_kb=$(python3 - "$CLI" -o "$WORK/deep.pdf" "$WORK/deep" <<'PY'
import resource, subprocess, sys
with open("/dev/null", "wb") as null:
    rc = subprocess.call(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=null, stderr=null)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, rc)
PY
)
read -r peak RC <<<"$peak_kb"
expect_rc 0 "listing of $DEPTH levels"
echo "peak memory of $DEPTH levels: $peak KB"
[ "$LIMIT_KB" -eq 0 ] || [ "$peak" -lt "$LIMIT_KB" ] || fail "$DEPTH levels took $peak KB at their peak, the bound is $LIMIT_KB KB"

pages=$(pdf_pages "$WORK/deep.pdf")
if [ -n "$pages" ]; then
    pdftotext -layout -f "$pages" -l "$pages" "$WORK/deep.pdf" "$WORK/last.txt"
    grouped=$(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$DEPTH")
    grep -qE "Total: $grouped files; +$grouped bytes" "$WORK/last.txt" ||
        fail "the last page lacks the total of $DEPTH files: $(tail -3 "$WORK/last.txt")"
else
    fail "no listing was written for $DEPTH levels"
fi
finish
