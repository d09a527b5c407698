/*
 * Creates a uniquely named file, lends it out for writing, then renames it over a target or
 * deletes it. create() passes its descriptor to the constructor, whose QFile closes it. moveTo()
 * goes through close(), so data is flushed and synced before the rename, and only a successful
 * rename sets kept_, which keeps the destructor from unlinking.
 */
#include "print/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace ostrivel {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 8; ++i) {
        // 26 + 26 + 10 characters make 62, so the index runs from 0 to 61 and misses the
        // terminating null.
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    }
    return suffix;
}

}  // namespace

SpoolFile::SpoolFile(int fd, const QString& path) : path_(path) {
    file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
}

std::unique_ptr<SpoolFile> SpoolFile::create(const QString& folder, const QString& prefix,
                                             QString& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = folder + u'/' + prefix + randomSuffix();
        // O_EXCL makes a taken name fail with EEXIST, so no existing file is opened; only that
        // error is worth another name.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return std::unique_ptr<SpoolFile>(new SpoolFile(fd, path));
        }
        if (errno != EEXIST) {
            error = systemError(errno);
            return nullptr;
        }
    }
    error = systemError(EEXIST);
    return nullptr;
}

SpoolFile::~SpoolFile() {
    file_.close();
    if (!kept_) {
        ::unlink(QFile::encodeName(path_).constData());
    }
}

bool SpoolFile::close(QString& error) {
    if (!file_.isOpen()) {
        return true;
    }
    bool ok = file_.flush();
    // Synced before any rename, so that a crash does not leave the target's name on unwritten
    // data.
    if (ok && ::fsync(file_.handle()) != 0) {
        error = systemError(errno);
        file_.close();
        return false;
    }
    // Also catches an error still recorded from an earlier write; read before close() can clear
    // it.
    if (!ok || file_.error() != QFileDevice::NoError) {
        error = file_.errorString();
        ok = false;
    }
    file_.close();
    return ok;
}

bool SpoolFile::moveTo(const QString& target, QString& error) {
    if (!close(error)) {
        return false;
    }
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target);
    struct stat existing {};
    // The mask drops the file type: a target of mode 0100640 gives 0640.
    if (::stat(to.constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::chmod(from.constData(), existing.st_mode & 07777);
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        error = systemError(errno);
        return false;
    }
    kept_ = true;
    return true;
}

}  // namespace ostrivel
