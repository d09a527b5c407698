// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace ostrivel {

class FinishedJob;
class PageDevice;

// The window's print job: a page device whose job goes where the print dialog last pointed the
// program's printer (a CUPS queue, or a PDF file for Print to File), drawn into a temporary PDF
// first so that a cancel can discard it. The finished job is handed over on a thread of its own
// while the window goes on handling its events, so a big PDF or a slow print server never
// freezes it; a cancel during the hand-over reaches the print layer's cancel check.
class WindowPrintJob {
  public:
    WindowPrintJob();
    ~WindowPrintJob();
    WindowPrintJob(const WindowPrintJob&) = delete;
    WindowPrintJob& operator=(const WindowPrintJob&) = delete;

    PageDevice& device();
    // Takes the destination, paper and job options of `printer` for the next job; a job that is
    // open keeps those it was opened with. A queue's job takes the queue's margins, and, until
    // the print dialog has chosen a paper (takeChosenSettings), the queue's own paper.
    void takeSettings(const QPrinter& printer);
    // The same for the settings the print dialog has just chosen, paper included.
    void takeChosenSettings(const QPrinter& printer);
    // While set, a finished job is kept for takeFinished() instead of handed over.
    void setKeepFinished(bool keep);
    // The job the last run finished and kept; null when it was cancelled or failed.
    std::unique_ptr<FinishedJob> takeFinished();

    // Where the next job goes, or the one in progress: a file (`name` is its name without its
    // folder) or a printer queue (`name` is the queue's, once a job has been opened for it).
    struct Destination {
        bool toFile = false;
        QString name;
    };
    Destination destination() const;

    // Called on the GUI thread as a job's hand-over to a printer queue begins, to say so.
    void setHandOverNotice(std::function<void()> notice);
    // Asks the hand-over in progress, if any, to stop; nothing of the job is delivered then.
    void cancelHandOver();
    // Whether the last job opened was delivered whole.
    bool delivered() const;
    // What the last job says of names with characters no installed font has; empty when none.
    QString missingCharactersNotice() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ostrivel
