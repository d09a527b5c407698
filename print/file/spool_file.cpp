// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/file/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <utility>

#include "engine/common/errors.h"
#include "engine/text/path_text.h"
#include "print/common/print_error.h"
#include "print/file/replaced_file.h"

namespace ostrivel {

namespace {

QString uniqueName(const QString& folder, const QString& prefix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = folder + u'/' + prefix;
    for (int i = 0; i < SpoolFile::kNameSuffixBytes; ++i) {
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    }
    return name;
}

// Errors that say the file system cannot make unnamed files, not that the folder is unusable.
bool unnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind `fd` the name `path`: through /proc where it is mounted, else
// through AT_EMPTY_PATH (which needs CAP_DAC_READ_SEARCH).
int linkUnnamed(int fd, const QByteArray& path) {
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    if (::linkat(fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno;
}

}  // namespace

SpoolFile::SpoolFile(int fd, QString folder, QString prefix, QString path)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), path_(std::move(path)) {
    file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
}

QString SpoolFile::temporaryFolder() {
    const QByteArray folder = qgetenv("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : pathFromBytes(folder);
}

std::unique_ptr<SpoolFile> SpoolFile::create(const QString& folder, const QString& prefix,
                                             QString& error) {
    const int unnamed =
        ::open(bytesFromPath(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0) {
        return std::unique_ptr<SpoolFile>(new SpoolFile(unnamed, folder, prefix, {}));
    }
    if (!unnamedUnsupported(errno)) {
        error = errnoText(errno);
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = uniqueName(folder, prefix);
        const int fd =
            ::open(bytesFromPath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return std::unique_ptr<SpoolFile>(new SpoolFile(fd, folder, prefix, path));
        }
        if (errno != EEXIST) {
            error = errnoText(errno);
            return nullptr;
        }
    }
    error = errnoText(EEXIST);
    return nullptr;
}

SpoolFile::~SpoolFile() {
    file_.close();
    if (!kept_ && !path_.isEmpty()) {
        ::unlink(bytesFromPath(path_).constData());
    }
}

// QFile forgets errno when a write is cut short (the disk fills in the middle of its buffer) and
// says only "Unknown error". The file is lost by then, so one more byte at its end asks the
// system again.
QString SpoolFile::writeError() {
    if (file_.error() == QFileDevice::NoError) {
        return {};
    }
    if (file_.errorString() != QFile().errorString()) {
        return file_.errorString();
    }
    struct stat info {};
    const char probe = 0;
    if (::fstat(file_.handle(), &info) == 0 &&
        ::pwrite(file_.handle(), &probe, 1, info.st_size) < 0) {
        return errnoText(errno);
    }
    return file_.errorString();
}

bool SpoolFile::flush(QString& error) {
    if (!file_.flush() || file_.error() != QFileDevice::NoError) {
        error = writeError();
        return false;
    }
    if (::fsync(file_.handle()) != 0) {
        error = errnoText(errno);
        return false;
    }
    return true;
}

bool SpoolFile::giveName(QString& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = uniqueName(folder_, prefix_);
        const int result = linkUnnamed(file_.handle(), bytesFromPath(path));
        if (result == 0) {
            path_ = path;
            return true;
        }
        if (result != EEXIST) {
            error = errnoText(result);
            return false;
        }
    }
    error = errnoText(EEXIST);
    return false;
}

bool SpoolFile::moveTo(const QString& target, QString& error, const ReplacedFile* replaced) {
    const QByteArray to = bytesFromPath(target);
    // Before the flush, so the new file's owner, mode and attributes reach the disk with it.
    if (replaced != nullptr) {
        replaced->attributes().giveTo(file_.handle());
    }
    if (!flush(error) || (path_.isEmpty() && !giveName(error))) {
        return false;
    }
    // Checked as late as can be: whatever was swapped in for the file is left as it is.
    if (replaced != nullptr) {
        error = replaced->changedAt(to);
        if (!error.isEmpty()) {
            return false;
        }
    }
    const QByteArray from = bytesFromPath(path_);
    if (::rename(from.constData(), to.constData()) != 0) {
        error = errnoText(errno);
        return false;
    }
    kept_ = true;
    file_.close();
    return true;
}

}  // namespace ostrivel
