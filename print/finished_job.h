// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "print/common/print_job_options.h"
#include "print/file/spool_file.h"

namespace ostrivel {

// A print job's finished PDF, kept instead of handed over (see PrintJob::setKeepFinished), so
// that it can be looked at first and then printed or saved without drawing the listing again.
// The PDF lives as long as this object; where it has no name it vanishes with it, even when the
// process is killed.
class FinishedJob {
  public:
    FinishedJob(std::unique_ptr<SpoolFile> pdf, PrintJobOptions options);
    ~FinishedJob();
    FinishedJob(const FinishedJob&) = delete;
    FinishedJob& operator=(const FinishedJob&) = delete;

    // The options the job was drawn with: its destination, sheet and job options.
    const PrintJobOptions& options() const { return options_; }
    // A file name that reads the PDF while this object lives.
    QString readableName() const;

    // Hands a copy of the PDF to `destination` as a print job that finished there would be
    // (a CUPS queue with its job options, or a file put in place); the PDF stays here for more.
    // Throws EngineError as a print job does, the system's reason appended.
    void deliver(const PrintJobOptions& destination) const;
    // To the destination the job was drawn for.
    void deliver() const { deliver(options_); }

  private:
    std::unique_ptr<SpoolFile> pdf_;
    PrintJobOptions options_;
};

}  // namespace ostrivel
