# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that list a tree through the latency file system (latency-fs):
#   latency_fs_start BINARY SOURCE MOUNTPOINT DELAY_US   mounts SOURCE at MOUNTPOINT, or returns 1
#                                                        with the reason in $LATENCY_FS_WHY
#   latency_fs_stop                                      unmounts it and ends the server
# The server is ended by its own pid only; a script's EXIT trap should call latency_fs_stop.
LATENCY_FS_PID=""
LATENCY_FS_MOUNT=""
LATENCY_FS_WHY=""

latency_fs_start() {
    local binary=$1 source=$2 mountpoint=$3 delay=$4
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
    "$binary" --source="$source" --delay-us="$delay" "$mountpoint" -f \
        >"$mountpoint.log" 2>&1 </dev/null &
    LATENCY_FS_PID=$!
    LATENCY_FS_MOUNT=$mountpoint
    local i
    for ((i = 0; i < 100; i++)); do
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

latency_fs_stop() {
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
