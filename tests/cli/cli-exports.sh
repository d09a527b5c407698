#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One listing in every format, on a tree of the names that break formats: each read back with a
# real parser agrees with the others and with the PDF, and every run ends as a PDF run does (exit
# code 2 and the same summary for what could not be read). Also: the format from the extension,
# --format over it, standard output, -P refused, a failed or cancelled export leaves nothing.
source "$(dirname "$0")/lib.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
PYTHON=
for candidate in python3 /usr/bin/python3; do
    if "$candidate" -c "import html5lib" 2>/dev/null; then
        PYTHON=$candidate
        break
    fi
done
[ -n "$PYTHON" ] || { echo "needs python3-html5lib"; exit 77; }

# The fixture's two unreadable folders need a user other than their owner; root reads anything.
as_reader() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "needs setpriv to run as nobody"; exit 77; }
    chmod 755 "$WORK"
    mkdir -m 777 "$WORK/tmp"
    as_reader() {
        env -u XDG_RUNTIME_DIR TMPDIR="$WORK/tmp" \
            setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    }
fi
"$PYTHON" "$HERE/check_exports.py" make "$WORK/tree" || { fail "the fixture could not be made"; finish; }
[ "$(id -u)" -eq 0 ] || chmod 000 "$WORK/tree/closed"
mkdir -m 777 "$WORK/listings"

summary=""
for format in pdf json csv txt html; do
    as_reader "$CLI" -o "$WORK/listings/listing.$format" "$WORK/tree" >"$WORK/stdout.$format" \
        2>"$WORK/err.$format" </dev/null
    rc=$?
    [ "$rc" -eq 2 ] || fail "$format: exit code $rc, expected 2 for the unreadable folders"
    [ -s "$WORK/listings/listing.$format" ] || fail "$format: nothing written"
    [ -s "$WORK/stdout.$format" ] && fail "$format: wrote to standard output"
    # The program's own lines (a sanitizer build adds its report after them).
    said=$(grep "^ostrivel-print: " "$WORK/err.$format")
    if [ -z "$summary" ]; then
        summary=$said
    elif [ "$said" != "$summary" ]; then
        fail "$format: standard error reads '$said', the PDF's '$summary'"
    fi
done
grep -q "1 directory could not be read" <<<"$summary" ||
    fail "the summary does not name the unreadable folder: $summary"
grep -q "the details of 2 files could not be read" <<<"$summary" ||
    fail "the summary does not name the files without details: $summary"
head -c 5 "$WORK/listings/listing.pdf" | grep "%PDF-" >/dev/null || fail "listing.pdf is not a PDF"
pdftotext -layout "$WORK/listings/listing.pdf" "$WORK/listings/listing.pdf.txt"
"$PYTHON" "$HERE/check_exports.py" check "$WORK/tree" "$WORK/listings" || fail "the formats disagree"
if command -v jq >/dev/null; then
    [ "$(jq '.total.files' "$WORK/listings/listing.json")" -gt 0 ] 2>/dev/null || fail "jq cannot read the JSON"
fi

# The format: --format over the extension, the extension in any case, standard output without
# -o, PDF for -o - and for any other name.
cases=(
    "--format=csv -o $WORK/x.pdf|$WORK/x.pdf|Directory,Short Name"
    "-o $WORK/x.JSON|$WORK/x.JSON|{"
    "-o $WORK/x.Htm|$WORK/x.Htm|<!DOCTYPE html>"
    "-o $WORK/x.listing|$WORK/x.listing|%PDF-"
    "--format=text|-|Directory of "
    "-o -|-|%PDF-"
)
for case in "${cases[@]}"; do
    IFS='|' read -r options target start <<<"$case"
    # shellcheck disable=SC2086
    run $options --no-subdirs "$WORK/tree/nothing"
    expect_rc 0 "$options"
    file=$target
    [ "$target" = "-" ] && file=$WORK/out
    [ "$(head -c ${#start} "$file")" = "$start" ] || fail "$options: the output does not start with '$start'"
done

# Directories only: no file rows, so the CSV has a row per directory with its counts, which add
# up to the total of the JSON of the same run.
as_reader "$CLI" --dirs-only -o "$WORK/listings/dirs.csv" "$WORK/tree" >/dev/null 2>&1 </dev/null
as_reader "$CLI" --dirs-only -o "$WORK/listings/dirs.json" "$WORK/tree" >/dev/null 2>&1 </dev/null
"$PYTHON" - "$WORK/listings/dirs.csv" "$WORK/listings/dirs.json" <<'PY' || fail "the directories-only CSV is not the JSON's directories"
import csv, json, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
doc = json.load(open(sys.argv[2], encoding="utf-8"))
assert rows[0] == ["Directory", "Files", "Bytes"], rows[0]
want = [[d["path"], str(d["subtotal"]["files"]), str(d["subtotal"]["bytes"])] for d in doc["directories"]]
assert rows[1:] == want, (rows[1:], want)
assert all(not d["files"] for d in doc["directories"]), "rows in a directories-only listing"
assert sum(int(r[1]) for r in rows[1:]) == doc["total"]["files"] > 0
PY

run --format=csv -P office "$WORK/tree"
expect_rc 1 "a CSV for a printer"
expect_err "cannot go to a printer" "a CSV for a printer"

# A failed export keeps the old file; a cancelled one leaves nothing.
echo "earlier" >"$WORK/keep.csv"
run -o "$WORK/keep.csv" "$WORK/no-such-directory"
expect_rc 1 "a missing directory"
[ "$(cat "$WORK/keep.csv")" = "earlier" ] || fail "a failed export changed the old file"
# Cancelled once the export's file holds data (found among the program's open files, as it has
# no name): nothing is left in the folder, and the run ends as a cancelled print does.
mkdir "$WORK/cancel"
mktree "$WORK/big" --files 20000 --seed 4
for format in json html; do
    "$PYTHON" - "$WORK/cancel" "$WORK/err" "$CLI" -o "$WORK/cancel/listing.$format" "$WORK/big" <<'PY'
import os, signal, subprocess, sys, time
watch, err, *command = sys.argv[1:]
with open(err, "w") as stderr:
    run = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=stderr)
    def has_data():
        fds = f"/proc/{run.pid}/fd"
        for fd in os.listdir(fds) if os.path.isdir(fds) else []:
            try:
                if (os.readlink(os.path.join(fds, fd)).startswith(watch + "/")
                        and os.stat(os.path.join(fds, fd)).st_size > 0):
                    return True
            except OSError:
                pass
        return False
    deadline = time.monotonic() + 60
    while run.poll() is None and not has_data() and time.monotonic() < deadline:
        time.sleep(0.0005)
    run.send_signal(signal.SIGINT)
    sys.exit(run.wait())
PY
    RC=$?
    expect_rc 130 "a cancelled $format export"
    expect_err "Printing canceled" "a cancelled $format export"
    [ -z "$(entries_of "$WORK/cancel")" ] || fail "a cancelled $format export left $(entries_of "$WORK/cancel")"
done
finish
