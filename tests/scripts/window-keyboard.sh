#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window worked with the keyboard alone, as a user who uses no mouse works it, on a private X
# server: keys typed through the X server's test extension (xdotool) print a listing to a PDF file
# through the print dialog, and export one through the save dialog. Only keys reach the program.
# Exits 77, saying why, where xdotool or Xvfb is missing.
# Usage: window-keyboard.sh OSTRIVEL
set -uo pipefail
program=$1
command -v Xvfb >/dev/null || { echo "skipped: no Xvfb" >&2; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: no xdotool" >&2; exit 77; }
source "$(dirname "$0")/../support/xvfb-harness.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-keys.XXXXXX")
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/tree/docs/sub" "$work/home"
for i in 1 2 3; do echo "$i" >"$work/tree/docs/file$i.txt"; done
echo x >"$work/tree/docs/sub/deep.txt"
xvfb_start 1024x768x24 || exit 1
# No print server here: the print dialog offers printing to a file, and nothing waits on CUPS.
# In English, whatever the caller's language: the dialogs are found by their English titles.
export QT_QPA_PLATFORM=xcb HOME="$work/home" CUPS_SERVER="$work/no-cups.sock" LC_ALL=C.UTF-8 LANGUAGE=
"$program" "$work/tree/docs" >"$work/log" 2>&1 &
pid=$!
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Polls for a condition with a generous bound, which only stops a program that never gets there.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 1200); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || { echo "the program ended while waiting for $what" >&2; cat "$work/log" >&2; exit 1; }
        sleep 0.1
    done
    echo "no $what within 120 s; the windows shown, the folder and the program's output:" >&2
    xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null
    ls -la "$work" >&2
    cat "$work/log" >&2
    exit 1
}
# A dialog's title, as Qt shows it, ends in the program's name: "Print — Ostrivel".
window_of() { xdotool search --onlyvisible --name "^$1( — Ostrivel)?\$" 2>/dev/null | head -n 1; }
window_named() { [ -n "$(window_of "$1")" ]; }
focused_is() {
    local name
    name=$(xdotool getwindowname "$(xdotool getwindowfocus 2>/dev/null)" 2>/dev/null)
    [ "$name" = "$1" ] || [ "$name" = "$1 — Ostrivel" ]
}
gone() { ! window_named "$1"; }
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 10 "$1"; }
non_empty() { [ -s "$1" ]; }
# With no window manager to hand the focus to a new window, the X server is told to, as a window
# manager would: still no mouse.
focus() {
    wait_until "$1 window" window_named "$1"
    xdotool windowfocus --sync "$(window_of "$1")"
    wait_until "focus on the $1 window" focused_is "$1"
}

focus Ostrivel

# Export: Ctrl+E, the save dialog's file name, Enter.
keys ctrl+e
focus "Export Listing"
keys ctrl+a
type_text "$work/listing.csv"
keys Return
wait_until "the exported listing" non_empty "$work/listing.csv"
wait_until "the save dialog to close" gone "Export Listing"
grep -q 'file1.txt' "$work/listing.csv" || fail "the export lacks file1.txt: $(head -5 "$work/listing.csv")"
grep -q 'deep.txt' "$work/listing.csv" || fail "the export lacks the subfolder's deep.txt"

# Print: Alt+P (the Print button), then Enter, which prints to the file the dialog proposes
# (Print to File is its only choice here, the name in the home folder). Typing a name of one's own
# raced with the name field's completer: its list, shown late on a slow build, took the Enter.
focus Ostrivel
keys alt+p
focus Print
keys Return
printed() { find "$work/home" -name '*.pdf' -size +0 2>/dev/null | grep . >/dev/null; }
wait_until "the printed listing" printed
wait_until "the print dialog to close" gone Print
pdftotext "$(find "$work/home" -name '*.pdf' | head -n 1)" - 2>/dev/null | grep 'file3.txt' >/dev/null ||
    fail "the printed listing lacks file3.txt"

# Alt+F4 is the window manager's; the menu's Exit, by its keys, ends the program.
focus Ostrivel
keys alt+f x
wait_until "the program to end" gone Ostrivel
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "printed and exported with the keyboard alone"
