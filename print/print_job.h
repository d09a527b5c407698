#pragma once

#include <QPdfWriter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "engine/painter_page_device.h"
#include "print/hand_over_control.h"
#include "print/job_hand_over.h"
#include "print/output_target.h"
#include "pdf/pdf_page_device.h"
#include "print/print_job_options.h"
#include "print/spool_file.h"

namespace ostrivel {

// A print job drawn into a temporary PDF and handed over only when it is finished, so that a
// cancelled or failed run delivers nothing: finish() gives the PDF to the CUPS queue or puts it in
// place under the chosen file name (see OutputTarget); discard() deletes it. Qt's own QPrinter
// cannot do this: its abort() does nothing and end() prints every page.
//
// A job is opened, drawn on by exactly one painter, then finished or discarded once that painter
// has ended; it can then be opened again. The painter must end before the job is destroyed. The
// destructor discards a job that is still open, so an exception leaves no temporary file.
//
// For a file that is replaced the temporary file lies beside it (so the final rename is atomic and
// never crosses file systems); for a queue or a target written in place it lies in the temporary
// folder. Where the file system allows it, the temporary file has no name at all (see
// SpoolFile), so it is never seen, not even in the listing being printed, and cannot outlive a
// killed process.
//
// The job is drawn either by a QPainter (open() gives Qt's PDF writer on the temporary file) or
// by the listing's own PDF writer (openPdf() gives the temporary file itself).
class PrintJob : public PaintTarget, public PdfTarget {
  public:
    explicit PrintJob(PrintJobOptions options = {});
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Throws PrintError::notValid when the queue does not exist or the temporary file cannot be
    // made; its reason, and failureReason(), say why. Throws PrintCanceled when the user cancels
    // while the printing system is asked for the queue.
    QPagedPaintDevice* open() override;
    // Hands the job over (close() and deliver() on this thread). Throws PrintError with the
    // system's reason when the queue refuses the job or the file cannot be written, PrintCanceled
    // on a cancel; the temporary file is gone either way.
    void finish() override;
    void discard() noexcept override;
    // The reason the job's file stopped taking pages, in the system's words; empty while it takes
    // them.
    QString writeError() const override;

    // Ends the open job's PDF and gives it away for delivery, on this thread or another; the job
    // is closed afterwards. Throws EngineError when no job is open.
    std::unique_ptr<JobHandOver> close();

    // The check that the hand-over polls while it waits for the printing system or a reader: true
    // when the user has cancelled. Also asked while open() looks for the queue.
    void setCancelCheck(std::function<bool()> cancelled) {
        control_.cancelled = std::move(cancelled);
    }

    // The same for the listing's own PDF writer: the temporary file, the sheet and resolution.
    Job openPdf() override;
    void finishPdf() override { finish(); }
    void discardPdf() noexcept override { discard(); }

    // Takes effect at the next open(); an open job keeps the options it was opened with.
    void setOptions(const PrintJobOptions& options) { options_ = options; }
    const PrintJobOptions& options() const { return options_; }

    bool isOpen() const { return spool_ != nullptr; }
    // Why the last open() or finish() failed, in the system's words; empty after a success.
    const QString& failureReason() const { return failureReason_; }
    // The temporary PDF of the open job; empty when no job is open or its file has no name.
    QString temporaryFileName() const;
    // The queue the open (or last) job was opened for, resolved from the default when asked.
    const QString& resolvedQueue() const { return queue_; }

  private:
    [[noreturn]] void failOpen(const QString& reason);
    void openSpool();
    void openFile();
    void openQueue();

    PrintJobOptions options_;
    PrintJobOptions openOptions_;
    HandOverControl control_;
    std::unique_ptr<SpoolFile> spool_;
    std::unique_ptr<QPdfWriter> writer_;
    QString queue_;
    std::optional<OutputTarget> target_;  // where an open file destination's PDF goes
    QString failureReason_;
};

}  // namespace ostrivel
