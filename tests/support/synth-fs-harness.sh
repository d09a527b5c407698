# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts that list a made-up tree through the synthetic file system (synth-fs):
#   synth_fs_start BINARY MOUNTPOINT [OPTIONS...]   mounts a tree made from OPTIONS (--files N,
#                                                   --seed S, --flat, --fanout F) at MOUNTPOINT,
#                                                   or returns 1 with the reason in
#                                                   $SYNTH_FS_WHY; its pid is $SYNTH_FS_PID
#   synth_fs_stop [MOUNTPOINT]                      unmounts that mount (every one started here
#                                                   when none is named) and ends its server
# Several mounts may be up at once. Servers are ended by their own pids only; a script's EXIT
# trap should call synth_fs_stop.
SYNTH_FS_WHY=""
SYNTH_FS_PID=""
SYNTH_FS_MOUNTS=()
SYNTH_FS_PIDS=()

synth_fs_start() {
    local binary=$1 mountpoint=$2
    shift 2
    if [ ! -x "$binary" ]; then
        SYNTH_FS_WHY="no synth-fs built (libfuse3-dev missing at configure time)"
        return 1
    fi
    if [ ! -c /dev/fuse ] || [ ! -r /dev/fuse ] || [ ! -w /dev/fuse ]; then
        SYNTH_FS_WHY="no usable /dev/fuse"
        return 1
    fi
    command -v fusermount3 >/dev/null || { SYNTH_FS_WHY="no fusermount3 (fuse3)"; return 1; }
    mkdir -p "$mountpoint"
    "$binary" "$@" "$mountpoint" -f >"$mountpoint.log" 2>&1 </dev/null &
    SYNTH_FS_PID=$!
    SYNTH_FS_MOUNTS+=("$mountpoint")
    SYNTH_FS_PIDS+=("$SYNTH_FS_PID")
    # A generous bound: it only keeps a mount that never comes up from stalling the caller.
    local i
    for ((i = 0; i < 1200; i++)); do
        if grep -qs " $mountpoint fuse" /proc/self/mounts; then
            return 0
        fi
        kill -0 "$SYNTH_FS_PID" 2>/dev/null || break
        sleep 0.05
    done
    SYNTH_FS_WHY="the mount did not come up: $(head -c 300 "$mountpoint.log")"
    synth_fs_stop "$mountpoint"
    return 1
}

synth_fs_stop() {
    local only=${1:-} i
    for i in "${!SYNTH_FS_MOUNTS[@]}"; do
        local mountpoint=${SYNTH_FS_MOUNTS[$i]} pid=${SYNTH_FS_PIDS[$i]}
        [ -z "$only" ] || [ "$only" = "$mountpoint" ] || continue
        if grep -qs " $mountpoint fuse" /proc/self/mounts; then
            fusermount3 -u "$mountpoint" 2>/dev/null || fusermount3 -uz "$mountpoint" || true
        fi
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        unset "SYNTH_FS_MOUNTS[$i]" "SYNTH_FS_PIDS[$i]"
    done
}
