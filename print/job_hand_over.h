// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "print/common/hand_over_control.h"
#include "print/common/print_job_options.h"
#include "print/file/output_target.h"
#include "print/file/spool_file.h"

namespace ostrivel {

// A finished print job on its way out: its PDF, complete, and where it goes. It holds no Qt GUI
// object, so the hand-over may run on a worker thread while the window stays responsive; the
// control's cancel check is then the window's cancel, read from that thread.
class JobHandOver {
  public:
    // To a CUPS queue (its full name, as findQueue gave it).
    JobHandOver(std::unique_ptr<SpoolFile> spool, PrintJobOptions options, QString queue);
    // To a file.
    JobHandOver(std::unique_ptr<SpoolFile> spool, PrintJobOptions options, OutputTarget target);
    ~JobHandOver();
    JobHandOver(const JobHandOver&) = delete;
    JobHandOver& operator=(const JobHandOver&) = delete;

    // Delivers the job once. Throws PrintError with the system's reason, or PrintCanceled; either
    // way nothing of the job reaches the queue and no partial file is left under the chosen name
    // (an in-place target may hold what was written of it). The job's file is gone afterwards.
    void deliver(const HandOverControl& control);

  private:
    void deliverToFile(const HandOverControl& control);
    void deliverToQueue(const HandOverControl& control);

    std::unique_ptr<SpoolFile> spool_;
    PrintJobOptions options_;
    QString queue_;
    std::optional<OutputTarget> target_;
};

}  // namespace ostrivel
