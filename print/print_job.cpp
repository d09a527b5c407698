#include "print/print_job.h"

#include <QDir>

#include "engine/errors.h"
#include "engine/path_text.h"
#include "print/cups_queue.h"
#include "print/print_error.h"
#include "print/spool_file.h"

namespace ostrivel {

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
    throw PrintError::notValid(reason);
}

void PrintJob::openSpool() {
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
}

PdfTarget::Job PrintJob::openPdf() {
    openSpool();
    if (!openOptions_.pageLayout.isValid() ||
        openOptions_.pageLayout.paintRectPixels(openOptions_.resolution).isEmpty()) {
        failOpen(QStringLiteral("the margins do not fit on the sheet"));
    }
    return {&spool_->file(), openOptions_.pageLayout, openOptions_.resolution};
}

QPagedPaintDevice* PrintJob::open() {
    openSpool();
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
    try {
        target_.emplace(OutputTarget::find(openOptions_.fileName));
    } catch (const PrintError& error) {
        failOpen(error.message());
    }
    QString error;
    if (target_->isReplaced()) {
        spool_ = SpoolFile::create(target_->folder(), u'.' + target_->fileName() + u'.', error);
        if (!spool_) {
            failOpen(QStringLiteral("cannot write '%1': %2")
                         .arg(displayPath(openOptions_.fileName), error));
        }
    } else {
        spool_ = SpoolFile::create(QDir::tempPath(), QStringLiteral("ostrivel-job-"), error);
        if (!spool_) {
            failOpen(QStringLiteral("cannot make a temporary file in '%1': %2")
                         .arg(QDir::tempPath(), error));
        }
    }
    queue_.clear();
}

void PrintJob::openQueue() {
    const QString wanted =
        openOptions_.destination == JobDestination::Queue ? openOptions_.queue : QString();
    try {
        queue_ = findQueue(wanted, control_);
    } catch (const PrintError& error) {
        failOpen(error.message());
    }
    QString error;
    spool_ = SpoolFile::create(QDir::tempPath(), QStringLiteral("ostrivel-job-"), error);
    if (!spool_) {
        failOpen(QStringLiteral("cannot make a temporary file in '%1': %2")
                     .arg(QDir::tempPath(), error));
    }
}

std::unique_ptr<JobHandOver> PrintJob::close() {
    if (!isOpen()) {
        throw EngineError(QStringLiteral("No print job is open"));
    }
    writer_.reset();
    if (target_) {
        OutputTarget target = *target_;
        target_.reset();
        return std::make_unique<JobHandOver>(std::move(spool_), openOptions_, std::move(target));
    }
    return std::make_unique<JobHandOver>(std::move(spool_), openOptions_, queue_);
}

void PrintJob::finish() {
    const std::unique_ptr<JobHandOver> handOver = close();
    failureReason_.clear();
    try {
        handOver->deliver(control_);
    } catch (const PrintError& error) {
        failureReason_ = error.message();
        throw;
    }
}

QString PrintJob::writeError() const {
    return spool_ ? spool_->writeError() : QString();
}

void PrintJob::discard() noexcept {
    writer_.reset();
    spool_.reset();
    target_.reset();
}

}  // namespace ostrivel
