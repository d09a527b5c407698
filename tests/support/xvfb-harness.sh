# SPDX-License-Identifier: GPL-3.0-or-later
# A private X server (Xvfb) for tests that need a real display.
#
# Usage (bash):
#     source tests/support/xvfb-harness.sh
#     xvfb_start 1024x768x24 || exit 77   # 77: no Xvfb here; DISPLAY is exported
#     QT_QPA_PLATFORM=xcb program ...
#     xvfb_stop                           # also runs on exit: xvfb_start adds it to the EXIT trap
#
# Each server gets a display number drawn from a wide range, and says once it accepts clients
# (-displayfd). The lowest free number, which xvfb-run -a and a bare -displayfd take, is the one a
# server of a test that has just ended gave up: as that server goes it unlinks the socket file of
# its number, which a new server may already have made again, and clients of the new one then
# find no socket. A number that is taken makes the server end at once, and another is drawn.

xvfb_log() { echo "xvfb-harness: $*" >&2; }

xvfb_start() {
    local screen=${1:-1024x768x24}
    command -v Xvfb >/dev/null || { xvfb_log "no Xvfb"; return 1; }
    XVFB_DIR=$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-xvfb.XXXXXX")
    local existing
    existing=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
    # shellcheck disable=SC2064
    trap "xvfb_stop; ${existing:-:}" EXIT
    local attempt
    for attempt in 1 2 3 4 5 6 7 8; do
        xvfb_try ":$((1000 + (RANDOM * 32768 + RANDOM) % 30000))" "$screen" && return 0
    done
    xvfb_log "Xvfb did not start:"
    cat "$XVFB_DIR/log" >&2
    xvfb_stop
    return 1
}

# xvfb_try DISPLAY SCREEN: starts a server on DISPLAY; returns 1 when it ends before it listens.
xvfb_try() {
    : >"$XVFB_DIR/display"
    Xvfb "$1" -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$XVFB_DIR/display" \
        </dev/null >"$XVFB_DIR/log" 2>&1 &
    XVFB_PID=$!
    # The number comes with a newline once the server listens; a generous bound only keeps a
    # server that never comes up from stalling the test.
    local _
    for _ in $(seq 1 1200); do
        if grep -q '^[0-9]\+$' "$XVFB_DIR/display" 2>/dev/null; then
            export DISPLAY=:$(head -n 1 "$XVFB_DIR/display")
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    return 1
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
    if [ -n "${XVFB_DIR:-}" ]; then
        rm -rf "$XVFB_DIR"
        XVFB_DIR=
    fi
}
