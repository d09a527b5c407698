// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/kept_attributes.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace ostrivel {

namespace {

// A descriptor closed with its owner.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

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

KeptAttributes KeptAttributes::of(const QByteArray& path) {
    KeptAttributes kept;
    // Opened for reading where the file may be read (O_NONBLOCK: a FIFO swapped in does not
    // wait for a writer), else only as a place (O_PATH), whose attributes are read through
    // /proc. O_NOFOLLOW either way: a link is not the file that was chosen.
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool readable = fd >= 0;
    if (!readable) {
        fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }
    const Descriptor file(fd);
    if (fd < 0 || ::fstat(fd, &kept.info_) != 0 || !S_ISREG(kept.info_.st_mode)) {
        return kept;
    }
    kept.found_ = true;
    kept.readAttributes(fd, readable ? QByteArray() : "/proc/self/fd/" + QByteArray::number(fd));
    return kept;
}

void KeptAttributes::readAttributes(int fd, const QByteArray& viaPath) {
    const bool direct = viaPath.isEmpty();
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
