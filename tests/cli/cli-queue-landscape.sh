#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ostrivel-print through CUPS's real filter chain (pdftopdf, pdftops, then Ghostscript in the
# backend) on A4 queues whose PPD gives A4 an imageable area of 10 90 585 832: a band of 90 points
# at the sheet's foot that no printer of that kind can print. Each queue turns landscape pages its
# own way (the PPD's Plus90, Minus90, or no word, which CUPS takes for Minus90), and some have an
# orientation saved, which goes with every job and turns the pages further. Landscape and upright
# listings alike must put every bit of ink of every sheet inside the imageable area.
source "$(dirname "$0")/lib.sh"
source "$ROOT/tests/support/cups-harness.sh"
command -v pdftoppm >/dev/null || { echo "needs pdftoppm (poppler-utils)"; exit 77; }
command -v gs >/dev/null || { echo "needs Ghostscript"; exit 77; }
cups_start || exit $?

area="10 90 585 832"
mktree "$WORK/tree" --files 40 --seed 11

# Queue name, the PPD's direction, and the orientation saved on the queue (none, an IPP
# orientation-requested number, or "landscape" for CUPS's landscape option).
queues=()
add() {
    local name=$CUPS_QUEUE-$1 direction=$2 saved=$3
    cups_add_ppd_queue "$name" A4 "$area" "$direction" || { fail "cannot add $name"; return; }
    case $saved in
        none) ;;
        landscape) lpadmin -p "$name" -o landscape=true ;;
        *) lpadmin -p "$name" -o orientation-requested-default="$saved" ;;
    esac || fail "cannot save $saved on $name"
    queues+=("$name")
}
for direction in Plus90 Minus90; do
    for saved in none 4 5 6 landscape; do
        add "$direction-$saved" "$direction" "$saved"
    done
done
add "unnamed-none" none none

# Every queue gets a landscape and an upright listing; the jobs run side by side, one backend
# a queue.
for queue in "${queues[@]}"; do
    for turn in landscape upright; do
        args=(-P "$queue" --size=12 --font="Liberation Sans")
        [ "$turn" = landscape ] && args+=(--landscape)
        run "${args[@]}" "$WORK/tree"
        expect_rc 0 "$queue $turn"
    done
done
for queue in "${queues[@]}"; do
    cups_wait_idle 240 "$queue" || fail "$queue did not finish its jobs"
done

for queue in "${queues[@]}"; do
    shopt -s nullglob
    printed=("$CUPS_OUT/$queue"/*.pdf)
    shopt -u nullglob
    [ ${#printed[@]} -eq 2 ] || { fail "$queue printed ${#printed[@]} files, not 2"; continue; }
    for pdf in "${printed[@]}"; do
        # shellcheck disable=SC2086  # the area's four numbers
        python3 "$HERE/check_ink.py" "$pdf" 595 842 $area ||
            fail "$queue printed ink outside the imageable area"
    done
done
finish
