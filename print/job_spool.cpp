// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/job_spool.h"

#include <QCoreApplication>

#include <utility>

#include "engine/text/path_text.h"
#include "print/common/print_error.h"
#include "print/cups/cups_queue.h"
#include "print/cups/queue_sheet.h"
#include "print/finished_job.h"
#include "print/job_hand_over.h"

namespace ostrivel {

// The options are copied because makeQueueSpool() may replace the page layout; the caller's own
// stay unchanged, so code that draws the job must read options() from here.
JobSpool::JobSpool(const PrintJobOptions& options, const HandOverControl& control)
    : options_(options) {
    // Checked before anything is looked up or created, so a resolution of 0 or -300 leaves no file
    // behind.
    if (options_.resolution <= 0) {
        throw PrintError::notValid(QCoreApplication::translate(
            "ostrivel::JobSpool", "the resolution must be a positive number of dots per inch"));
    }
    if (options_.destination == JobDestination::File) {
        makeFileSpool();
    } else {
        makeQueueSpool(control);
    }
}

JobSpool::~JobSpool() = default;

void JobSpool::makeFileSpool() {
    try {
        target_.emplace(OutputTarget::find(options_.fileName));
    } catch (const PrintError& error) {
        throw PrintError::notValid(error.message());
    }
    // A target written in place keeps target_ set although its PDF lies in the temporary folder;
    // handOver() goes by target_, not by where the spool lies.
    if (!target_->isReplaced()) {
        makeTemporarySpool();
        return;
    }
    writePlace_ = QCoreApplication::translate("ostrivel::JobSpool", "cannot write '%1'")
                      .arg(displayPath(options_.fileName));
    QString error;
    spool_ = SpoolFile::create(target_->folder(),
                               target_->temporaryPrefix(SpoolFile::kNameSuffixBytes), error);
    if (!spool_) {
        throw PrintError::notValid(
            QCoreApplication::translate("ostrivel::JobSpool", "cannot write '%1': %2")
                .arg(displayPath(options_.fileName), error));
    }
}

void JobSpool::makeQueueSpool(const HandOverControl& control) {
    // A queue name left in the options counts only when the destination is a named queue.
    const QString wanted =
        options_.destination == JobDestination::Queue ? options_.queue : QString();
    try {
        // PrintCanceled derives from EngineError, not PrintError, so a cancel during the lookup
        // passes this catch unchanged instead of being reported as an invalid printer.
        queue_ = findQueue(wanted, control);
    } catch (const PrintError& error) {
        throw PrintError::notValid(error.message());
    }
    // Needs the full name that findQueue just gave. The asked layout comes back unchanged when the
    // queue's media cannot be read.
    if (options_.sheetFromQueue) {
        options_.pageLayout = queueSheet(queue_, options_.pageLayout, options_.paperAsked, control);
    }
    makeTemporarySpool();
}

void JobSpool::makeTemporarySpool() {
    const QString folder = SpoolFile::temporaryFolder();
    writePlace_ =
        QCoreApplication::translate("ostrivel::JobSpool", "cannot write the print job in '%1'")
            .arg(displayPath(folder));
    QString error;
    spool_ = SpoolFile::create(folder, QStringLiteral("ostrivel-job-"), error);
    if (!spool_) {
        throw PrintError::notValid(
            QCoreApplication::translate("ostrivel::JobSpool",
                                        "cannot make a temporary file in '%1': %2")
                .arg(displayPath(folder), error));
    }
}

// Once handOver() or keep() has moved spool_ away it is null, hence the check.
QString JobSpool::writeError() const {
    return spool_ ? spool_->writeError() : QString();
}

void JobSpool::copyFrom(QFile& pdf) {
    QFile& spool = spool_->file();
    // The writer may have left the position at the end of the PDF; without the rewind the loop
    // would copy nothing and still succeed.
    if (!pdf.seek(0)) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::JobSpool", "Cannot read the print job"),
            pdf.errorString());
    }
    // Copies at most 1 MiB at a time: a PDF of 2.5 MiB takes three rounds, of 1, 1 and 0.5 MiB. An
    // empty chunk before the end counts as a read error, as the loop would otherwise never finish;
    // a short write is an error too.
    while (!pdf.atEnd()) {
        const QByteArray chunk = pdf.read(qint64{1} << 20);
        if (chunk.isEmpty() || spool.write(chunk) != chunk.size()) {
            const QString reason = chunk.isEmpty() ? pdf.errorString() : spool.errorString();
            throw PrintError(
                QCoreApplication::translate("ostrivel::JobSpool", "Cannot copy the print job"),
                reason);
        }
    }
}

std::unique_ptr<JobHandOver> JobSpool::handOver() {
    // The presence of target_ picks the file or the queue. It is reset because an optional that
    // was moved from still holds a value.
    if (target_) {
        OutputTarget target = std::move(*target_);
        target_.reset();
        return std::make_unique<JobHandOver>(std::move(spool_), options_, std::move(target));
    }
    return std::make_unique<JobHandOver>(std::move(spool_), options_, queue_);
}

std::unique_ptr<FinishedJob> JobSpool::keep() {
    // A kept job takes only the PDF and the options, including any layout taken from the queue, so
    // the target found for this run is dropped.
    target_.reset();
    QString error;
    // Flushed here so that a full disk is reported now, not when the preview reads the file. On
    // failure the spool is dropped before the throw.
    if (!spool_->flush(error)) {
        spool_.reset();
        throw PrintError(
            QCoreApplication::translate("ostrivel::JobSpool", "Cannot write the print job"), error);
    }
    return std::make_unique<FinishedJob>(std::move(spool_), options_);
}

}  // namespace ostrivel
