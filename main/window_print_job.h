#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace ostrivel {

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

    // Where the next job goes, or the one in progress: a file (`name` is its name without its
    // folder) or a printer queue (`name` is the queue's, once a job has been opened for it).
    struct Destination {
        bool toFile = false;
        QString name;
    };
    Destination destination() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ostrivel
