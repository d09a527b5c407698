// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/printer_options.h"

namespace ostrivel {

// Auto is the one mode that depends on orientation; DuplexNone, like a value outside the enum,
// ends at the one-sided return.
Sides sidesForDuplex(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
        case QPrinter::DuplexLongSide:
            return Sides::TwoSidedLongEdge;
        case QPrinter::DuplexShortSide:
            return Sides::TwoSidedShortEdge;
        case QPrinter::DuplexAuto:
            // Landscape A4 is 297 mm wide and 210 mm high, so its side edge as read is the short
            // one; in portrait the side edge is the long one.
            return orientation == QPageLayout::Landscape ? Sides::TwoSidedShortEdge
                                                         : Sides::TwoSidedLongEdge;
        case QPrinter::DuplexNone:
            break;
    }
    return Sides::OneSided;
}

PrintJobOptions optionsFromPrinter(const QPrinter& printer) {
    PrintJobOptions options;
    // The file name is tested first: a printer that has both a file name and a printer name prints
    // to the file, and options.queue is left unset.
    if (!printer.outputFileName().isEmpty()) {
        options.destination = JobDestination::File;
        options.fileName = printer.outputFileName();
    } else if (!printer.printerName().isEmpty()) {
        options.destination = JobDestination::Queue;
        options.queue = printer.printerName();
    } else {
        options.destination = JobDestination::DefaultQueue;
    }
    options.pageLayout = printer.pageLayout();
    options.resolution = printer.resolution();
    // A count below 1 is raised to 1, so 0 gives one copy and 3 stays 3.
    options.copies = qMax(1, printer.copyCount());
    options.collate = printer.collateCopies();
    options.reverseOrder = printer.pageOrder() == QPrinter::LastPageFirst;
    options.sides = sidesForDuplex(printer.duplex(), printer.pageLayout().orientation());
    options.title = printer.docName();
    return options;
}

}  // namespace ostrivel
