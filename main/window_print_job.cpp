#include "main/window_print_job.h"

#include <QFileInfo>
#include <QPrinter>

#include "engine/painter_page_device.h"
#include "print/print_job.h"
#include "print/printer_options.h"

namespace ostrivel {

// The job layer is declared before the device that draws on it, so the device (which discards
// an open job) goes first when the window closes.
struct WindowPrintJob::Impl {
    PrintJob job;
    PainterPageDevice device{job};
};

WindowPrintJob::WindowPrintJob() : impl_(std::make_unique<Impl>()) {}
WindowPrintJob::~WindowPrintJob() = default;

PageDevice& WindowPrintJob::device() {
    return impl_->device;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    impl_->job.setOptions(optionsFromPrinter(printer));
}

WindowPrintJob::Destination WindowPrintJob::destination() const {
    const PrintJobOptions& options = impl_->job.options();
    if (options.destination == JobDestination::File) {
        return {true, QFileInfo(options.fileName).fileName()};
    }
    return {false, impl_->job.resolvedQueue()};
}

}  // namespace ostrivel
