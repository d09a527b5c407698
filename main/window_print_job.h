#pragma once

#include <memory>

class QPrinter;

namespace ostrivel {

class FinishedJob;
class PageDevice;

// The window's print job: a page device whose job goes where the print dialog last pointed the
// program's printer (a CUPS queue, or a PDF file for Print to File), drawn into a temporary PDF
// first so that a cancel can discard it.
class WindowPrintJob {
  public:
    WindowPrintJob();
    ~WindowPrintJob();
    WindowPrintJob(const WindowPrintJob&) = delete;
    WindowPrintJob& operator=(const WindowPrintJob&) = delete;

    PageDevice& device();
    // Takes the destination, paper and job options chosen in the print dialog for the next job;
    // a job that is open keeps those it was opened with.
    void takeSettings(const QPrinter& printer);
    // While set, a finished job is kept for takeFinished() instead of handed over.
    void setKeepFinished(bool keep);
    // The job the last run finished and kept; null when it was cancelled or failed.
    std::unique_ptr<FinishedJob> takeFinished();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ostrivel
