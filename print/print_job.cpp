#include "print/print_job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/errors.h"
#include "engine/path_text.h"
#include "print/cups_queue.h"
#include "print/spool_file.h"

namespace ostrivel {

namespace {

// Why `fileName` cannot take the finished PDF, or empty when it can.
QString outputProblem(const QString& fileName) {
    if (fileName.isEmpty()) {
        return QStringLiteral("no output file name was given");
    }
    const QByteArray path = bytesFromPath(fileName);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        return QStringLiteral("cannot write '%1': Is a directory").arg(displayPath(fileName));
    }
    if (::access(path.constData(), W_OK) != 0) {
        return QStringLiteral("cannot write '%1': %2").arg(displayPath(fileName), errnoText(errno));
    }
    return {};
}

// Paths here keep every byte of their names (engine/path_text.h), which QFileInfo would not.
QString absolutePath(const QString& path) {
    if (path.startsWith(u'/')) {
        return QDir::cleanPath(path);
    }
    const std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    return QDir::cleanPath(cwd ? pathFromBytes(QByteArray(cwd.get())) + u'/' + path : path);
}

// Where the finished listing goes: `given` itself, or the file a symbolic link there points to,
// so that the link stays a link.
QString outputTarget(const QString& given) {
    const QByteArray bytes = bytesFromPath(given);
    struct stat link {};
    if (::lstat(bytes.constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return absolutePath(given);
    }
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(bytes.constData(), nullptr),
                                                      std::free);
    if (real) {
        return pathFromBytes(QByteArray(real.get()));
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(bytes.constData(), target, sizeof target);
    if (length <= 0) {
        return absolutePath(given);
    }
    const QString pointsTo = pathFromBytes(QByteArray(target, length));
    if (pointsTo.startsWith(u'/')) {
        return QDir::cleanPath(pointsTo);
    }
    const QString linkPath = absolutePath(given);
    return QDir::cleanPath(linkPath.left(linkPath.lastIndexOf(u'/') + 1) + pointsTo);
}

}  // namespace

PrintJob::PrintJob(PrintJobOptions options) : options_(std::move(options)) {}

PrintJob::~PrintJob() {
    discard();
}

QString PrintJob::temporaryFileName() const {
    return spool_ ? spool_->path() : QString();
}

void PrintJob::failOpen(const QString& reason) {
    discard();
    failureReason_ = reason;
    throw EngineError(QString::fromLatin1(kPrinterNotValid), reason);
}

QPagedPaintDevice* PrintJob::open() {
    discard();
    failureReason_.clear();
    openOptions_ = options_;
    if (openOptions_.resolution <= 0) {
        failOpen(QStringLiteral("the resolution must be a positive number of dots per inch"));
    }
    if (openOptions_.destination == JobDestination::File) {
        openFile();
    } else {
        openQueue();
    }
    writer_ = std::make_unique<QPdfWriter>(&spool_->file());
    writer_->setCreator(QStringLiteral("Ostrivel"));
    writer_->setTitle(openOptions_.title);
    writer_->setResolution(openOptions_.resolution);
    if (!writer_->setPageLayout(openOptions_.pageLayout)) {
        failOpen(QStringLiteral("the margins do not fit on the sheet"));
    }
    return writer_.get();
}

void PrintJob::openFile() {
    const QString& target = openOptions_.fileName;
    if (const QString problem = outputProblem(target); !problem.isEmpty()) {
        failOpen(problem);
    }
    outputPath_ = outputTarget(target);
    const qsizetype slash = outputPath_.lastIndexOf(u'/');
    const QString folder = slash > 0 ? outputPath_.left(slash) : QStringLiteral("/");
    QString error;
    spool_ = SpoolFile::create(folder, u'.' + outputPath_.mid(slash + 1) + u'.', error);
    if (!spool_) {
        failOpen(QStringLiteral("cannot write '%1': %2").arg(displayPath(target), error));
    }
    queue_.clear();
}

void PrintJob::openQueue() {
    const QString wanted =
        openOptions_.destination == JobDestination::Queue ? openOptions_.queue : QString();
    QString reason;
    const std::optional<QString> queue = findQueue(wanted, reason);
    if (!queue) {
        failOpen(reason);
    }
    queue_ = *queue;
    QString error;
    spool_ = SpoolFile::create(QDir::tempPath(), QStringLiteral("ostrivel-job-"), error);
    if (!spool_) {
        failOpen(QStringLiteral("cannot make a temporary file in '%1': %2")
                     .arg(QDir::tempPath(), error));
    }
}

void PrintJob::finish() {
    if (!isOpen()) {
        throw EngineError(QStringLiteral("No print job is open"));
    }
    writer_.reset();
    failureReason_.clear();
    try {
        if (openOptions_.destination == JobDestination::File) {
            finishFile();
        } else {
            finishQueue();
        }
    } catch (const EngineError& error) {
        failureReason_ = error.message();
        spool_.reset();
        throw;
    }
    spool_.reset();
}

void PrintJob::finishFile() {
    QString error;
    if (!spool_->moveTo(outputPath_, error)) {
        throw EngineError(
            QStringLiteral("Cannot write '%1': %2").arg(displayPath(openOptions_.fileName), error));
    }
}

void PrintJob::finishQueue() {
    QString error;
    if (!spool_->flush(error)) {
        throw EngineError(
            QStringLiteral("Cannot write the print job in '%1': %2").arg(QDir::tempPath(), error));
    }
    submitPdf(queue_, spool_->file(), openOptions_);
}

void PrintJob::discard() noexcept {
    writer_.reset();
    spool_.reset();
}

}  // namespace ostrivel
