// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "print/common/print_job_options.h"

class QPrinter;

namespace ostrivel {

// The window's next print job as the print dialog last pointed the program's printer: a CUPS
// queue, or a PDF file for Print to File, its paper and its job options. The listing job runs it
// (drawn into a temporary PDF first, so that a cancel can discard it, and handed over on a
// thread of its own while the window goes on handling its events).
class WindowPrintJob {
  public:
    // Takes the destination, paper and job options of `printer` for the next job; a job that is
    // running keeps those it was started with. A queue's job takes the queue's margins, and,
    // until the print dialog has chosen a paper (takeChosenSettings), the queue's own paper.
    void takeSettings(const QPrinter& printer);
    // The same for the settings the print dialog has just chosen, paper included.
    void takeChosenSettings(const QPrinter& printer);
    // The options a job would take from `printer`, as takeSettings() takes them, left unkept.
    PrintJobOptions optionsFor(const QPrinter& printer) const;
    // What the next job is run with.
    const PrintJobOptions& options() const { return options_; }

    // Where the next job goes: a file (`name` is its name without its folder) or a printer queue
    // (`name` is the queue's as chosen; the job's outcome names the queue a default resolved to).
    struct Destination {
        bool toFile = false;
        QString name;
    };
    Destination destination() const;

  private:
    PrintJobOptions options_;
    bool paperChosen_ = false;  // by the print dialog, once it has been accepted
};

}  // namespace ostrivel
