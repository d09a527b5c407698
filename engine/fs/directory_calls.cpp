// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/directory_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "engine/common/errors.h"

namespace ostrivel {

QString DirectoryCalls::reason(int error) const {
    // kWaitStopped lies outside the system's errno values, so it gets its text here before
    // errnoText is asked.
    if (error == kWaitStopped) {
        return QStringLiteral("the reading was stopped");
    }
    return errnoText(error);
}

int readLinkAt(int dirFd, const char* name, QByteArray& target) {
    // readlinkat cuts a long text without an error, so the buffer has one byte to spare: 4095
    // bytes read is a whole link, 4096 means there was more.
    char bytes[kLongestLink + 1];
    const ssize_t got = ::readlinkat(dirFd, name, bytes, sizeof bytes);
    if (got < 0) {
        return errno;
    }
    if (static_cast<std::size_t>(got) > kLongestLink) {
        return ENAMETOOLONG;  // longer than a link may be made: cut off, not to be shown
    }
    // readlinkat writes no NUL, so the length must be passed. On either error above, `target`
    // keeps its old value.
    target = QByteArray(bytes, static_cast<qsizetype>(got));
    return 0;
}

namespace {

// Holds no state of its own, so one object can serve several threads; errno is per thread and is
// read right after the call that failed.
class DirectCalls final : public DirectoryCalls {
  public:
    int openDirectory(int base, const char* path, int& fd) override {
        fd = ::openat(base, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return fd < 0 ? errno : 0;
    }
    int readEntries(int fd, char* buffer, std::size_t size, std::size_t& got) override {
        const ssize_t read = ::getdents64(fd, buffer, size);
        // The end and an error both leave `got` at 0; only the returned value tells them apart.
        got = read > 0 ? static_cast<std::size_t>(read) : 0;
        return read < 0 ? errno : 0;
    }
    int status(int dirFd, const char* name, int flags, unsigned mask, struct statx& out) override {
        return ::statx(dirFd, name, flags, mask, &out) == 0 ? 0 : errno;
    }
    int readLink(int dirFd, const char* name, QByteArray& target) override {
        return readLinkAt(dirFd, name, target);
    }
    int fileSystemType(int fd, long& type) override {
        struct statfs fs {};
        if (::fstatfs(fd, &fs) != 0) {
            return errno;
        }
        type = static_cast<long>(fs.f_type);
        return 0;
    }
};

}  // namespace

std::shared_ptr<DirectoryCalls> makeDirectCalls() {
    return std::make_shared<DirectCalls>();
}

}  // namespace ostrivel
