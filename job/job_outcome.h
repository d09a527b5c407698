// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/common/counts.h"
#include "engine/listing/directory_block.h"
#include "print/finished_job.h"

namespace ostrivel {

// How a listing job ended, in the one shape every front end reads: the window for its status
// bar, its error box and its preview, the command line for its messages and exit code.
struct JobOutcome {
    enum class Error {
        None,
        Refused,  // another run was in progress: "Printing in progress"; nothing was touched
        Failed,   // the run or its hand-over failed; nothing reached the destination
        HandOverStopped,  // a cancel stopped the hand-over; nothing of the job was delivered
        ReaderGone,       // the reader of standard output went away
    };
    Error error = Error::None;
    // What the window shows for the error (followed by "."), and, where there is one, the
    // system's reason, which the command line prints instead. For HandOverStopped, what became
    // of the job ("Printing canceled", or more where the print server had made a job already).
    QString message;
    QString reason;

    // The run's cancel was taken at one of its pauses; its output was discarded.
    bool cancelled = false;
    // The finished job reached its destination whole (a queue, a file, standard output).
    bool delivered = false;
    // A preview's finished job, kept for the preview window; null for any other run or when the
    // run did not finish.
    std::unique_ptr<FinishedJob> finished;

    // What the run listed and could not read.
    Counts totals;
    std::vector<UnreadableDirectory> unreadable;
    // The pages': how many were laid out, and what is said once of names printed with
    // characters no installed font has (empty when none, and for an export).
    int pages = 0;
    QString missingCharacters;
    // The queue the job was opened for, resolved from the default when asked; empty for a file.
    QString queue;
};

}  // namespace ostrivel
