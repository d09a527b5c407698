// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/file/replaced_file.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/common/errors.h"

namespace ostrivel {

std::unique_ptr<ReplacedFile> ReplacedFile::open(const QByteArray& path, int& error) {
    // Opened for reading where the file may be read (O_NONBLOCK: a FIFO swapped in does not
    // wait for a writer), else only as a place (O_PATH). O_NOFOLLOW either way: a link is not
    // the file that was chosen (O_PATH would open the link itself).
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno != ELOOP) {
        fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    }
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || S_ISLNK(info.st_mode)) {
        error = fd >= 0 && S_ISLNK(info.st_mode) ? ELOOP : errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    return std::unique_ptr<ReplacedFile>(new ReplacedFile(fd, info));
}

ReplacedFile::~ReplacedFile() {
    ::close(fd_);
}

KeptAttributes ReplacedFile::attributes() const {
    return KeptAttributes::of(fd_);
}

QString ReplacedFile::changedAt(const QByteArray& path) const {
    struct stat now {};
    if (::lstat(path.constData(), &now) != 0) {
        return errno == ENOENT ? QCoreApplication::translate("ostrivel::ReplacedFile",
                                                             "it was removed during the run")
                               : QCoreApplication::translate("ostrivel::ReplacedFile",
                                                             "it can no longer be looked up: %1")
                                     .arg(errnoText(errno));
    }
    if (now.st_dev == info_.st_dev && now.st_ino == info_.st_ino) {
        return {};
    }
    if (S_ISLNK(now.st_mode)) {
        return QStringLiteral(
            "a symbolic link took its place during the run; the link is left as it is");
    }
    return QCoreApplication::translate(
        "ostrivel::ReplacedFile",
        "another file took its place during the run; that file is left as it is");
}

}  // namespace ostrivel
