// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "engine/common/job_file.h"
#include "print/common/hand_over_control.h"
#include "print/common/print_job_options.h"
#include "print/finished_job.h"

namespace ostrivel {

class JobSpool;

// The file a listing job writes, a PDF from the listing's PDF writer or an export: a temporary
// file (see JobSpool) handed over only when it is finished, so that a cancelled or failed run
// delivers nothing. finish() gives a PDF to the CUPS queue or puts the file in place under the
// chosen name, or on standard output (see OutputTarget), or keeps it for a preview; discard()
// deletes it. Qt's own QPrinter cannot do this: its abort()
// does nothing and end() prints every page.
//
// A job is opened, written, then finished or discarded; it can then be opened again. The
// destructor discards a job that is still open, so an exception leaves no temporary file.
class PrintJob : public JobFile {
  public:
    explicit PrintJob(PrintJobOptions options = {});
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Throws PrintError::notValid when the queue does not exist, the temporary file cannot be
    // made or the margins do not fit on the sheet; its reason says why. Throws PrintCanceled when
    // the user cancels while the printing system is asked for the queue.
    Opened open() override;
    // Hands the job over through the hand-over runner. Throws PrintError with the system's reason
    // when the queue refuses the job or the file cannot be written, PrintCanceled on a cancel;
    // the temporary file is gone either way. Throws EngineError when no job is open.
    void finish() override;
    void discard() noexcept override;
    QString writeError() const override;
    QString writePlace() const override;

    // The check that the hand-over polls while it waits for the printing system or a reader: true
    // when the user has cancelled. Also asked while open() looks for the queue.
    void setCancelCheck(std::function<bool()> cancelled) { cancelCheck_ = std::move(cancelled); }
    // How long the print server may keep the job waiting, at open() and in the hand-over
    // together.
    void setServerTimeout(std::chrono::milliseconds timeout) { control_.answerTimeout = timeout; }
    // Stops the hand-over in progress, if any, from any thread; the next open() clears it.
    void cancelHandOver() { handOverCancelled_.store(true); }

    // Runs `deliver`, the hand-over of a finished job, where the caller wants it; it throws as
    // finish() does. Without a runner the hand-over runs on the thread that calls finish().
    using HandOverRunner = std::function<void(const std::function<void()>& deliver)>;
    void setHandOverRunner(HandOverRunner runner) { runner_ = std::move(runner); }

    // While set, finish() keeps the finished PDF for takeFinished() instead of handing it over,
    // so that a preview can show it and print it later without a second run.
    void setKeepFinished(bool keep) { keepFinished_ = keep; }
    // The PDF that the last finish() kept, with the options it was drawn with; null when none.
    std::unique_ptr<FinishedJob> takeFinished() { return std::move(finished_); }

    // Takes effect at the next open(); an open job keeps the options it was opened with.
    void setOptions(const PrintJobOptions& options) { options_ = options; }
    const PrintJobOptions& options() const { return options_; }

    // The queue the open (or last) job was opened for, resolved from the default when asked.
    const QString& resolvedQueue() const { return queue_; }
    // Whether the last job opened was handed over whole.
    bool delivered() const { return delivered_; }

  private:
    PrintJobOptions options_;
    std::function<bool()> cancelCheck_;
    std::atomic<bool> handOverCancelled_{false};
    HandOverControl control_;
    HandOverRunner runner_;
    std::unique_ptr<JobSpool> spool_;
    QString queue_;
    bool keepFinished_ = false;
    bool delivered_ = false;
    std::unique_ptr<FinishedJob> finished_;
};

}  // namespace ostrivel
