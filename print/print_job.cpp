// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_job.h"

#include <QCoreApplication>
#include <QRect>

#include "engine/common/errors.h"
#include "print/common/print_error.h"
#include "print/job_hand_over.h"
#include "print/job_spool.h"

namespace ostrivel {

PrintJob::PrintJob(PrintJobOptions options) : options_(std::move(options)) {
    // Reads cancelCheck_ at each poll, so a check set after construction still counts. Capturing
    // this is sound because a PrintJob cannot be copied or moved.
    control_.cancelled = [this] {
        return handOverCancelled_.load() || (cancelCheck_ && cancelCheck_());
    };
}

PrintJob::~PrintJob() {
    discard();
}

JobFile::Opened PrintJob::open() {
    discard();
    finished_.reset();
    // Cleared before the spool is made, since the queue lookup already polls it; a cancel left
    // from the last job would stop this one.
    handOverCancelled_.store(false);
    delivered_ = false;
    // The queue's lookup now and the hand-over at the end share one bound.
    control_.budget = std::make_shared<ExchangeBudget>(control_.answerTimeout);
    spool_ = std::make_unique<JobSpool>(options_, control_);
    queue_ = spool_->queue();
    // The spool's copy, not options_: its layout may have come from the queue.
    const PrintJobOptions& options = spool_->options();
    if (!options.pageLayout.isValid() ||
        options.pageLayout.paintRectPixels(options.resolution).isEmpty()) {
        spool_.reset();
        throw PrintError::notValid(QCoreApplication::translate(
            "ostrivel::PrintJob", "the margins do not fit on the sheet"));
    }
    return {&spool_->file(), options.pageLayout, options.resolution};
}

void PrintJob::finish() {
    if (!spool_) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::PrintJob", "No print job is open"));
    }
    // Moved into a local so that the job counts as closed however this ends, exceptions included.
    const std::unique_ptr<JobSpool> spool = std::move(spool_);
    if (keepFinished_) {
        finished_ = spool->keep();
        return;
    }
    const std::unique_ptr<JobHandOver> handOver = spool->handOver();
    const auto deliver = [&] { handOver->deliver(control_); };
    // deliver refers to the local handOver, so a runner must have finished the call before it
    // returns. A throw skips delivered_, which also stays false for a kept job.
    if (runner_) {
        runner_(deliver);
    } else {
        deliver();
    }
    delivered_ = true;
}

QString PrintJob::writeError() const {
    return spool_ ? spool_->writeError() : QString();
}

QString PrintJob::writePlace() const {
    return spool_ ? spool_->writePlace() : QString();
}

void PrintJob::discard() noexcept {
    spool_.reset();
}

}  // namespace ostrivel
