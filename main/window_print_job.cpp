#include "main/window_print_job.h"

#include <QPrinter>

#include "pdf/pdf_page_device.h"
#include "print/print_job.h"
#include "print/printer_options.h"

namespace ostrivel {

// The job layer is declared before the device that draws on it, so the device (which discards
// an open job) goes first when the window closes.
struct WindowPrintJob::Impl {
    PrintJob job;
    PdfPageDevice device{job};
};

WindowPrintJob::WindowPrintJob() : impl_(std::make_unique<Impl>()) {}
WindowPrintJob::~WindowPrintJob() = default;

PageDevice& WindowPrintJob::device() {
    return impl_->device;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    impl_->job.setOptions(optionsFromPrinter(printer));
}

}  // namespace ostrivel
