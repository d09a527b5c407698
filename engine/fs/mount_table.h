// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace ostrivel {

// A mounted file system that holds files.
struct Mount {
    QString mountPoint;  // as the system names it, "/" for the root
    QString source;      // the device or source it was mounted from
    friend bool operator==(const Mount&, const Mount&) = default;
};

// The mounts of a /proc/self/mountinfo text, sorted by mount point. File systems that hold no
// files of their own (proc, sysfs, cgroup, devpts and the like) and everything mounted below
// /proc, /sys and /dev are left out; where one mount point is mounted twice the later mount,
// which hides the earlier, wins.
std::vector<Mount> parseMountInfo(const QByteArray& mountInfo);

// `mounts` with the root first: in a chroot whose root is not a mount point the mount table
// names no "/", yet the root holds files and everything else lies below it.
std::vector<Mount> withRoot(std::vector<Mount> mounts);

// This system's mounts that hold files and are directories (a container binds single files,
// such as its resolv.conf), the root always among them.
std::vector<Mount> systemMounts();

// The volume labels of the block devices that have one, by device path.
QHash<QString, QString> volumeLabels();

}  // namespace ostrivel
