// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QList>
#include <utility>
#include <vector>

namespace ostrivel {

// What a regular file that is about to be replaced has and the file taking its place should
// keep: owner and group, mode (set-user-ID and sticky bits too), and its extended attributes,
// which hold its POSIX ACLs (system.posix_acl_access), its capabilities and the user's own.
// Everything is read from the file itself, through its descriptor (see ReplacedFile), never by
// its name.
class KeptAttributes {
  public:
    // Reads them from the file open as `fd`, for reading or only as a place (O_PATH); nothing
    // is kept of anything but a regular file.
    static KeptAttributes of(int fd);

    // Gives them to the new file behind `fd`, as far as the program may: another owner only
    // where it may set one (root may; another user may set a group it belongs to), each
    // attribute where the file system and the program's rights allow it.
    void giveTo(int fd) const;

    bool found() const { return found_; }

  private:
    void readAttributes(int fd);

    bool found_ = false;
    struct stat info_ {};
    std::vector<std::pair<QByteArray, QByteArray>> attributes_;
};

}  // namespace ostrivel
