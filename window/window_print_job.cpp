// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_print_job.h"

#include <QFileInfo>
#include <QPrinter>

#include "pdf/missing_characters.h"
#include "pdf/pdf_page_device.h"
#include "print/print_job.h"
#include "window/off_thread_call.h"
#include "window/printer_options.h"

namespace ostrivel {

// The job is declared before the device that draws on it, so the device (which discards an open
// job) goes first when the window closes. The PDF is ended on the GUI thread, where it was drawn;
// only its delivery, which waits on the printing system or a reader, goes to a thread of its own,
// polling the job's cancel as it waits.
struct WindowPrintJob::Impl {
    Impl() {
        job.setHandOverRunner([this](const std::function<void()>& deliver) {
            if (job.options().destination != JobDestination::File && notice) {
                notice();
            }
            callOffThread(deliver);
        });
    }

    PrintJob job;
    PdfPageDevice device{job};
    std::function<void()> notice;
    bool paperChosen = false;  // by the print dialog, once it has been accepted
};

WindowPrintJob::WindowPrintJob() : impl_(std::make_unique<Impl>()) {}
WindowPrintJob::~WindowPrintJob() = default;

PageDevice& WindowPrintJob::device() {
    return impl_->device;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    PrintJobOptions options = optionsFromPrinter(printer);
    options.sheetFromQueue = options.destination != JobDestination::File;
    options.paperAsked = impl_->paperChosen;
    impl_->job.setOptions(options);
}

void WindowPrintJob::takeChosenSettings(const QPrinter& printer) {
    impl_->paperChosen = true;
    takeSettings(printer);
}

WindowPrintJob::Destination WindowPrintJob::destination() const {
    const PrintJob& job = impl_->job;
    if (job.options().destination == JobDestination::File) {
        return {true, QFileInfo(job.options().fileName).fileName()};
    }
    return {false, job.resolvedQueue()};
}

void WindowPrintJob::setHandOverNotice(std::function<void()> notice) {
    impl_->notice = std::move(notice);
}

void WindowPrintJob::cancelHandOver() {
    impl_->job.cancelHandOver();
}

bool WindowPrintJob::delivered() const {
    return impl_->job.delivered();
}

QString WindowPrintJob::missingCharactersNotice() const {
    return pdf::missingCharactersNotice(impl_->device.missingCharacters());
}

void WindowPrintJob::setKeepFinished(bool keep) {
    impl_->job.setKeepFinished(keep);
}

std::unique_ptr<FinishedJob> WindowPrintJob::takeFinished() {
    return impl_->job.takeFinished();
}

}  // namespace ostrivel
