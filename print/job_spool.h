// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

#include "print/common/hand_over_control.h"
#include "print/common/print_job_options.h"
#include "print/file/output_target.h"
#include "print/file/spool_file.h"

namespace ostrivel {

class FinishedJob;
class JobHandOver;

// A print job's temporary PDF, made for where the job goes. For a file that is replaced it lies
// beside that file (so the final rename is atomic and never crosses file systems); for a queue or
// a target written in place it lies in the temporary folder. Where the file system allows it, the
// file has no name at all (see SpoolFile), so it is never seen, not even in the listing being
// printed, and cannot outlive a killed process.
//
// Once written, the spool becomes either a hand-over (the job on its way out) or a finished job
// kept for later; either way it is spent. Destroyed before that, it leaves nothing behind.
class JobSpool {
  public:
    // Finds the destination (the queue, asking the printing system; the file and how it will be
    // written) and makes the temporary file. Throws PrintError::notValid with the reason when the
    // queue does not exist, the file cannot be written or the temporary file cannot be made;
    // PrintCanceled when the user cancels while the printing system is asked for the queue.
    JobSpool(const PrintJobOptions& options, const HandOverControl& control);
    ~JobSpool();
    JobSpool(const JobSpool&) = delete;
    JobSpool& operator=(const JobSpool&) = delete;

    // Open for reading and writing, at its start.
    QFile& file() { return spool_->file(); }
    // Why a write to the file failed, in the system's words; empty when none did.
    QString writeError() const;
    // The file or folder being written, as a write error's message names it ("cannot write
    // 'out.pdf'", "cannot write the print job in '/tmp'").
    const QString& writePlace() const { return writePlace_; }
    const PrintJobOptions& options() const { return options_; }
    // The queue's full name, as the printing system gave it; empty for a file.
    const QString& queue() const { return queue_; }

    // Writes the whole of `pdf` into the spool. Throws PrintError with the reason when a read or
    // a write fails.
    void copyFrom(QFile& pdf);
    // The spool's PDF, complete, on its way to the destination.
    std::unique_ptr<JobHandOver> handOver();
    // The spool's PDF kept for a preview. Throws PrintError when it cannot be written out.
    std::unique_ptr<FinishedJob> keep();

  private:
    void makeFileSpool();
    void makeQueueSpool(const HandOverControl& control);
    void makeTemporarySpool();

    PrintJobOptions options_;
    std::unique_ptr<SpoolFile> spool_;
    QString queue_;
    QString writePlace_;                  // the start of a write error's message
    std::optional<OutputTarget> target_;  // where a file destination's PDF goes
};

}  // namespace ostrivel
