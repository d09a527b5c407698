// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/finished_job.h"

#include "engine/common/errors.h"
#include "print/job_hand_over.h"
#include "print/job_spool.h"

namespace ostrivel {

FinishedJob::FinishedJob(std::unique_ptr<SpoolFile> pdf, PrintJobOptions options)
    : pdf_(std::move(pdf)), options_(std::move(options)) {}

FinishedJob::~FinishedJob() = default;

// A file without a name is still reachable through its descriptor's link in /proc, which
// opens the same file at an offset of its own.
QString FinishedJob::readableName() const {
    if (!pdf_->path().isEmpty()) {
        return pdf_->path();
    }
    return QStringLiteral("/proc/self/fd/%1").arg(pdf_->file().handle());
}

void FinishedJob::deliver(const PrintJobOptions& destination) const {
    HandOverControl control;
    control.budget = std::make_shared<ExchangeBudget>(control.answerTimeout);
    try {
        JobSpool spool(destination, control);
        spool.copyFrom(pdf_->file());
        spool.handOver()->deliver(control);
    } catch (const EngineError& error) {
        // The preview has no command line to print the reason: its box says it all.
        if (error.reason().isEmpty() || error.message().contains(error.reason())) {
            throw;
        }
        throw EngineError(error.message() + QStringLiteral(": ") + error.reason(), error.reason());
    }
}

}  // namespace ostrivel
