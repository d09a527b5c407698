# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that list a tree through the latency file system (latency-fs):
#   latency_fs_start BINARY SOURCE MOUNTPOINT DELAY_US   mounts SOURCE at MOUNTPOINT, or returns 1
#                                                        with the reason in $LATENCY_FS_WHY
#   latency_fs_start BINARY SOURCE MOUNTPOINT DELAY_US /FOLDER
#                                                        the same with a gate on FOLDER (a path
#                                                        under the mount point, "/" for its top):
#                                                        its directory read and the lookups of
#                                                        its names are held until released
#   latency_fs_wait_held [SECONDS]                       waits until a read is held at the gate
#                                                        (60 s at most); returns 1 if none came
#   latency_fs_release                                   lets the held reads, and all later
#                                                        ones, go on
#   latency_fs_stop                                      unmounts it and ends the server
#   latency_fs_abort                                     aborts its FUSE connection, as for a
#                                                        server that never answers (root)
# The server is ended by its own pid only; a script's EXIT trap should call latency_fs_stop.
#
# The gate catches a run at a moment whatever its speed: for example, to stop a print server
# while a listing is provably still being read,
#     latency_fs_start "$LATENCY_FS" "$WORK/tree" "$WORK/mnt" 0 /b || exit 77
#     "$CLI" -P queue "$WORK/mnt" & run=$!
#     latency_fs_wait_held || fail "the run never read /b"
#     kill -STOP "$CUPS_PID"      # the run is in the middle of the listing now
#     latency_fs_release
# What was held is in $LATENCY_FS_GATE/held, one line a read ("readdir /b", "getattr /b/x").
# With LATENCY_FS_LOG=FILE set when it starts, every directory read adds "readdir /PATH" to FILE.
LATENCY_FS_PID=""
LATENCY_FS_MOUNT=""
LATENCY_FS_WHY=""
LATENCY_FS_GATE=""

latency_fs_start() {
    local binary=$1 source=$2 mountpoint=$3 delay=$4 gated=${5:-}
    if [ ! -x "$binary" ]; then
        LATENCY_FS_WHY="no latency-fs built (libfuse3-dev missing at configure time)"
        return 1
    fi
    if [ ! -c /dev/fuse ] || [ ! -r /dev/fuse ] || [ ! -w /dev/fuse ]; then
        LATENCY_FS_WHY="no usable /dev/fuse"
        return 1
    fi
    command -v fusermount3 >/dev/null || { LATENCY_FS_WHY="no fusermount3 (fuse3)"; return 1; }
    mkdir -p "$mountpoint"
    local server_options=()
    LATENCY_FS_GATE=""
    if [ -n "$gated" ]; then
        LATENCY_FS_GATE=$mountpoint.gate
        rm -rf "$LATENCY_FS_GATE"
        mkdir -p "$LATENCY_FS_GATE"
        server_options=(--gate="$gated" --gate-dir="$LATENCY_FS_GATE")
    fi
    if [ -n "${LATENCY_FS_LOG:-}" ]; then
        server_options+=(--log="$LATENCY_FS_LOG")
    fi
    "$binary" --source="$source" --delay-us="$delay" "${server_options[@]}" "$mountpoint" -f \
        >"$mountpoint.log" 2>&1 </dev/null &
    LATENCY_FS_PID=$!
    LATENCY_FS_MOUNT=$mountpoint
    # A generous bound: it only keeps a mount that never comes up from stalling the test.
    local i
    for ((i = 0; i < 1200; i++)); do
        if grep -qs " $mountpoint fuse" /proc/self/mounts; then
            return 0
        fi
        kill -0 "$LATENCY_FS_PID" 2>/dev/null || break
        sleep 0.05
    done
    LATENCY_FS_WHY="the mount did not come up: $(head -c 300 "$mountpoint.log")"
    latency_fs_stop
    return 1
}

latency_fs_wait_held() {
    local limit=${1:-60} i
    for ((i = 0; i < limit * 100; i++)); do
        [ -s "$LATENCY_FS_GATE/held" ] && return 0
        sleep 0.01
    done
    return 1
}

latency_fs_release() {
    [ -z "$LATENCY_FS_GATE" ] || touch "$LATENCY_FS_GATE/release"
}

latency_fs_stop() {
    # A held read would keep the unmount waiting.
    latency_fs_release
    if [ -n "$LATENCY_FS_MOUNT" ] && grep -qs " $LATENCY_FS_MOUNT fuse" /proc/self/mounts; then
        fusermount3 -u "$LATENCY_FS_MOUNT" 2>/dev/null || fusermount3 -uz "$LATENCY_FS_MOUNT" || true
    fi
    if [ -n "$LATENCY_FS_PID" ]; then
        kill "$LATENCY_FS_PID" 2>/dev/null || true
        wait "$LATENCY_FS_PID" 2>/dev/null || true
    fi
    LATENCY_FS_PID=""
    LATENCY_FS_MOUNT=""
}

# latency_fs_abort: aborts the mount's FUSE connection (/sys/fs/fuse/connections/N/abort), the
# way a server that never answers is ended: every request waiting for it fails at once, and the
# processes caught in one go on. The FUSE control file system is mounted first where it is not.
# Returns 1 where the connection cannot be aborted (not root, no fusectl).
latency_fs_abort() {
    [ -n "$LATENCY_FS_MOUNT" ] || return 0
    local control=/sys/fs/fuse/connections minor
    # The connection is named by the mount's device minor; the mount table gives it without a
    # request to the file system, which may not answer.
    minor=$(awk -v m="$LATENCY_FS_MOUNT" '$5 == m { split($3, d, ":"); n = d[2] } END { print n }' \
        /proc/self/mountinfo)
    [ -n "$minor" ] || return 0
    if [ ! -e "$control/$minor/abort" ] && ! grep -qs " $control fusectl" /proc/self/mounts; then
        mount -t fusectl fusectl "$control" 2>/dev/null
    fi
    [ -w "$control/$minor/abort" ] || return 1
    echo 1 >"$control/$minor/abort"
}
