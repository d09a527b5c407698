#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command (scripts/test.sh) in a fresh, minimal Debian 12 root, as a new
# user's machine would: made with mmdebstrap (minbase), holding a clean clone of this checkout's
# HEAD and nothing else, entered with chroot, with no standard input and no display. The root's
# "/" is not a mount point there, as on a package builder. Not part of the test command: it
# installs every build and test dependency from the archive and builds twice, some half an hour.
#
# Usage (as root): scripts/test-in-fresh-root.sh [KEEP_DIR]
#   KEEP_DIR  where to make the root and leave it afterwards (default: a temporary folder that
#             is removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "test-in-fresh-root: run as root (mmdebstrap, chroot, mounts)" >&2; exit 1; }
command -v mmdebstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap </dev/null

keep=${1:-}
root=${keep:-$(mktemp -d "${TMPDIR:-/tmp}/ostrivel-root.XXXXXX")}
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    [ -n "$keep" ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

started=$(date +%s)
# The archive this machine uses, bookworm with its updates and security suites.
mmdebstrap --variant=minbase --include=ca-certificates bookworm "$root" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"

git clone -q --no-hardlinks "file://$PWD" "$root/src"

bind() { mkdir -p "$root$1"; mount --bind "$1" "$root$1"; mounted+=("$root$1"); }
mount -t proc proc "$root/proc"; mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"; mounted+=("$root/sys")
bind /dev
bind /dev/pts
mount -t tmpfs tmpfs "$root/dev/shm"; mounted+=("$root/dev/shm")
mount -t tmpfs tmpfs "$root/tmp"; mounted+=("$root/tmp")
# FUSE tests look for the control file system where the kernel keeps it.
if [ -d /sys/fs/fuse/connections ]; then
    mount -t fusectl fusectl "$root/sys/fs/fuse/connections" 2>/dev/null &&
        mounted+=("$root/sys/fs/fuse/connections") || true
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

status=0
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI=true TERM=dumb \
    chroot "$root" bash -c 'cd /src && bash .ci/run' </dev/null || status=$?
echo "test-in-fresh-root: .ci/run in a fresh bookworm root ended with $status after $(( $(date +%s) - started )) s"
exit "$status"
