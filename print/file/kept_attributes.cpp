// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/file/kept_attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace ostrivel {

namespace {

// A list or value read with the usual two calls (size, then data), tried again when it grew
// in between. Empty when there is none or it cannot be read.
template <class Read>
QByteArray readSized(Read read) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size <= 0) {
            return {};
        }
        QByteArray data(size, '\0');
        const ssize_t got = read(data.data(), static_cast<size_t>(data.size()));
        if (got >= 0) {
            data.truncate(got);
            return data;
        }
        if (errno != ERANGE) {
            return {};
        }
    }
    return {};
}

}  // namespace

KeptAttributes KeptAttributes::of(int fd) {
    KeptAttributes kept;
    if (::fstat(fd, &kept.info_) != 0 || !S_ISREG(kept.info_.st_mode)) {
        return kept;
    }
    kept.found_ = true;
    kept.readAttributes(fd);
    return kept;
}

// A descriptor open only as a place has no attributes of its own to read (EBADF); its link in
// /proc leads to the same file.
void KeptAttributes::readAttributes(int fd) {
    const QByteArray viaPath = "/proc/self/fd/" + QByteArray::number(fd);
    const bool direct = ::flistxattr(fd, nullptr, 0) >= 0 || errno != EBADF;
    const QByteArray names = readSized([&](char* data, size_t size) {
        return direct ? ::flistxattr(fd, data, size) : ::listxattr(viaPath.constData(), data, size);
    });
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty()) {
            continue;
        }
        const QByteArray value = readSized([&](char* data, size_t size) {
            return direct ? ::fgetxattr(fd, name.constData(), data, size)
                          : ::getxattr(viaPath.constData(), name.constData(), data, size);
        });
        attributes_.emplace_back(name, value);
    }
}

void KeptAttributes::giveTo(int fd) const {
    if (!found_) {
        return;
    }
    if (::fchown(fd, info_.st_uid, info_.st_gid) != 0) {
        // The group alone, then; where that fails too, the file keeps the program's. (A cast to
        // void does not quiet glibc's warn_unused_result in a fortified build.)
        [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), info_.st_gid);
    }
    // Each attribute that may be set; one the program may not set (another's security label, a
    // trusted one) is left out rather than failing the job.
    for (const auto& [name, value] : attributes_) {
        [[maybe_unused]] const int set = ::fsetxattr(fd, name.constData(), value.constData(),
                                                     static_cast<size_t>(value.size()), 0);
    }
    // Last: a change of owner clears the set-user-ID bit, and the mode's group bits are the
    // ACL's mask, which the ACL just set agrees with.
    [[maybe_unused]] const int modeKept = ::fchmod(fd, info_.st_mode & 07777);
}

}  // namespace ostrivel
