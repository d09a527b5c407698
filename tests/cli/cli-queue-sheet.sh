#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print on a queue whose PPD gives Letter an imageable area of 18 36 594 756 and makes it
# the default paper: without --paper the job is Letter (not the locale's A4), and every word of
# the document the print server received lies inside the imageable area, the wrapped lines
# half an inch inside it; with --paper=A4 the job is A4. A queue whose PPD makes Legal its
# default, saving no paper of its own, prints on Legal: neither libcups' fallback (Letter) nor
# the locale's paper.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
command -v pdftotext >/dev/null || { echo "needs pdftotext (poppler-utils)"; exit 77; }
cups_start || exit $?
queue=$CUPS_QUEUE-margins
cups_add_letter_queue "$queue" "18 36 594 756" || { echo "cannot add the queue" >&2; exit 1; }
legal=$CUPS_QUEUE-legal
cups_add_ppd_queue "$legal" Legal "18 36 594 990" || { echo "cannot add the Legal queue" >&2; exit 1; }

# The worst rows: sizes of 13 digits, names of wide letters, every attribute, a long path.
deep="$WORK/tree"
while [ ${#deep} -lt 300 ]; do deep="$deep/folder-with-a-long-name"; done
mkdir -p "$deep"
for i in 1 2 3; do
    truncate -s 1234567890123 "$deep/WWWWWWW$i.WWW"
    : >"$deep/.Hidden file $i with a long name that runs on and on and on to the end"
done
chmod a-w "$deep/WWWWWWW1.WWW"
mktree "$WORK/tree/more" --files 60 --seed 5

# The job that reached the queue ($1, the Letter queue by default): its number is the last the
# daemon gave.
last_document() {
    local id
    id=$(lpstat -W all -o "${1:-$queue}" | awk '{print $1}' | sed 's/.*-//' | sort -n | tail -1)
    cups_job_document "$id"
}

run -P "$queue" --font="Liberation Sans" --size=12 "$WORK/tree"
expect_rc 0 "-P $queue"
cups_wait_idle || fail "the queue did not finish the job"
document=$(last_document)
[ -s "$document" ] || fail "no document in the spool at $document"
# Printable 576 by 720 points from 18,36; wrapped lines end half an inch inside: at 558.
python3 "$HERE/check_boxes.py" "$document" 612 792 18 36 594 756 ||
    fail "a word lies outside the queue's imageable area"
python3 "$HERE/check_boxes.py" "$document" 612 792 54 72 594 720 ||
    fail "a word lies outside the listing's margins inside the imageable area"
text=$(pdftotext -layout "$document" -)
for whole in "1,234,567,890,123" "WWWWWWW1.WWW" "WWWWWWW3.WWW" " RA" " HA"; do
    grep -qF -- "$whole" <<<"$text" || fail "'$whole' is not printed whole"
done

run -P "$queue" --paper=A4 --font="Liberation Sans" "$WORK/tree"
expect_rc 0 "-P $queue --paper=A4"
cups_wait_idle || fail "the queue did not finish the A4 job"
python3 "$HERE/check_boxes.py" "$(last_document)" 595 842 0 0 595 842 >/dev/null ||
    fail "--paper=A4 on the queue did not print on A4"
run -P "$legal" --font="Liberation Sans" "$WORK/tree"
expect_rc 0 "-P $legal"
cups_wait_idle 60 "$legal" || fail "the Legal queue did not finish the job"
# Printable from 18,18 to 594,972 from the top-left corner.
python3 "$HERE/check_boxes.py" "$(last_document "$legal")" 612 1008 18 18 594 972 ||
    fail "the Legal queue's job is not on Legal inside its imageable area"
finish
