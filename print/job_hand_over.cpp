// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/job_hand_over.h"

#include <QCoreApplication>

#include <utility>

#include "engine/text/path_text.h"
#include "print/common/print_error.h"
#include "print/cups/cups_queue.h"

namespace ostrivel {

// Takes a finished PDF in its spool file and delivers it once, either to a file target or to a
// print queue. The constructor used decides the route: only the one taking an OutputTarget fills
// target_, and deliver() branches on that. Failures on either route leave as exceptions, and the
// spool file is released in every case.
JobHandOver::JobHandOver(std::unique_ptr<SpoolFile> spool, PrintJobOptions options, QString queue)
    : spool_(std::move(spool)), options_(std::move(options)), queue_(std::move(queue)) {}

JobHandOver::JobHandOver(std::unique_ptr<SpoolFile> spool, PrintJobOptions options,
                         OutputTarget target)
    : spool_(std::move(spool)), options_(std::move(options)), target_(std::move(target)) {}

JobHandOver::~JobHandOver() = default;

void JobHandOver::deliver(const HandOverControl& control) {
    if (!spool_) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::JobHandOver", "No print job is open"), {});
    }
    // The job's file goes however the delivery ends.
    struct Release {
        // A reference to the member, so the reset empties spool_ itself and a second deliver()
        // throws instead of sending again.
        std::unique_ptr<SpoolFile>& spool;
        ~Release() { spool.reset(); }
    } release{spool_};
    if (target_) {
        deliverToFile(control);
    } else {
        deliverToQueue(control);
    }
}

void JobHandOver::deliverToFile(const HandOverControl& control) {
    QString error;
    if (target_->isReplaced()) {
        // moveTo() flushes by itself, so this branch does not. For a NewFile target replaced() is
        // null, which skips the attribute copy and the swapped-file check. The control is not
        // consulted here.
        if (!spool_->moveTo(target_->path(), error, target_->replaced())) {
            throw PrintError(
                QCoreApplication::translate("ostrivel::JobHandOver", "Cannot write '%1'")
                    .arg(displayPath(target_->givenName())),
                error);
        }
        return;
    }
    // Flushing first means lost spool data throws before the target is touched.
    if (!spool_->flush(error)) {
        throw PrintError(QCoreApplication::translate("ostrivel::JobHandOver",
                                                     "Cannot write the print job in '%1'")
                             .arg(displayPath(SpoolFile::temporaryFolder())),
                         error);
    }
    target_->writeInPlace(spool_->file(), control);
}

void JobHandOver::deliverToQueue(const HandOverControl& control) {
    QString error;
    if (!spool_->flush(error)) {
        throw PrintError(QCoreApplication::translate("ostrivel::JobHandOver",
                                                     "Cannot write the print job in '%1'")
                             .arg(displayPath(SpoolFile::temporaryFolder())),
                         error);
    }
    submitPdf(queue_, spool_->file(), options_, control);
}

}  // namespace ostrivel
