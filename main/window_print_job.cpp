#include "main/window_print_job.h"

#include <QFileInfo>
#include <QPrinter>
#include <atomic>

#include "main/off_thread_call.h"
#include "pdf/pdf_page_device.h"
#include "print/job_hand_over.h"
#include "print/print_job.h"
#include "print/printer_options.h"

namespace ostrivel {

namespace {

// The print job as the window's page device sees it: opened and discarded on the GUI thread,
// handed over on a thread of its own.
class HandOverTarget : public PdfTarget {
  public:
    HandOverTarget() {
        control_.cancelled = [this] { return cancelled_.load(); };
        job_.setCancelCheck(control_.cancelled);
    }

    Job openPdf() override {
        cancelled_.store(false);
        delivered_ = false;
        return job_.openPdf();
    }
    void finishPdf() override {
        if (job_.options().destination != JobDestination::File && notice_) {
            notice_();
        }
        // The PDF is ended here, where it was drawn; only its delivery, which waits on the printing
        // system or a reader, goes to the other thread, polling the cancel flag as it waits.
        const std::unique_ptr<JobHandOver> handOver = job_.close();
        callOffThread([&] { handOver->deliver(control_); });
        delivered_ = true;
    }
    void discardPdf() noexcept override { job_.discard(); }
    QString writeError() const override { return job_.writeError(); }

    PrintJob& job() { return job_; }
    const PrintJob& job() const { return job_; }
    void setNotice(std::function<void()> notice) { notice_ = std::move(notice); }
    void cancel() { cancelled_.store(true); }
    bool delivered() const { return delivered_; }

  private:
    PrintJob job_;
    std::function<void()> notice_;
    HandOverControl control_;
    std::atomic<bool> cancelled_{false};
    bool delivered_ = false;
};

}  // namespace

// The job layer is declared before the device that draws on it, so the device (which discards
// an open job) goes first when the window closes.
struct WindowPrintJob::Impl {
    HandOverTarget target;
    PdfPageDevice device{target};
};

WindowPrintJob::WindowPrintJob() : impl_(std::make_unique<Impl>()) {}
WindowPrintJob::~WindowPrintJob() = default;

PageDevice& WindowPrintJob::device() {
    return impl_->device;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    impl_->target.job().setOptions(optionsFromPrinter(printer));
}

WindowPrintJob::Destination WindowPrintJob::destination() const {
    const PrintJob& job = impl_->target.job();
    if (job.options().destination == JobDestination::File) {
        return {true, QFileInfo(job.options().fileName).fileName()};
    }
    return {false, job.resolvedQueue()};
}

void WindowPrintJob::setHandOverNotice(std::function<void()> notice) {
    impl_->target.setNotice(std::move(notice));
}

void WindowPrintJob::cancelHandOver() {
    impl_->target.cancel();
}

bool WindowPrintJob::delivered() const {
    return impl_->target.delivered();
}

}  // namespace ostrivel
