// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/window_print_job.h"

#include <QFileInfo>
#include <QPrinter>

#include "window/printing/printer_options.h"

namespace ostrivel {

PrintJobOptions WindowPrintJob::optionsFor(const QPrinter& printer) const {
    PrintJobOptions options = optionsFromPrinter(printer);
    // True for a named queue and for the default queue alike.
    options.sheetFromQueue = options.destination != JobDestination::File;
    options.paperAsked = paperChosen_;
    return options;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    options_ = optionsFor(printer);
}

void WindowPrintJob::takeChosenSettings(const QPrinter& printer) {
    // Must be set before takeSettings(), which copies it into the options through optionsFor(). It
    // is not reset here, so later takeSettings() calls also count the paper as chosen.
    paperChosen_ = true;
    takeSettings(printer);
}

WindowPrintJob::Destination WindowPrintJob::destination() const {
    if (options_.destination == JobDestination::File) {
        return {true, QFileInfo(options_.fileName).fileName()};
    }
    // For the default queue this name is empty, as optionsFromPrinter() sets no queue then.
    return {false, options_.queue};
}

}  // namespace ostrivel
