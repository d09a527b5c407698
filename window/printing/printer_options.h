// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPrinter>

#include "print/common/print_job_options.h"

namespace ostrivel {

// The job options of `printer` as QPrintDialog leaves it: Print to File (a PDF output file name)
// becomes a file destination, a named printer its CUPS queue, no name the default queue; then
// copies, collation, page order, duplex, page layout and resolution.
PrintJobOptions optionsFromPrinter(const QPrinter& printer);

// The sides a duplex mode asks for; Auto binds on the long edge of the sheet as it is read.
Sides sidesForDuplex(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation);

}  // namespace ostrivel
