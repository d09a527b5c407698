// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exports/export_format.h"
#include "print/common/print_job_options.h"

namespace ostrivel {

// What a front end asks a listing job to run, and where its output goes: the only thing a front
// end says about a run besides its settings.
struct JobRequest {
    enum class Kind {
        Print,    // the pages, handed to a CUPS queue or put in place as a PDF file
        Preview,  // the pages, the finished PDF kept for the preview window
        Export,   // the listing in `format` into a file, or onto standard output ("-")
    };
    Kind kind = Kind::Print;
    // Where the job's file goes and, for the pages, on what sheet.
    PrintJobOptions file;
    // An export's format; the pages are always a PDF.
    ExportFormat format = ExportFormat::Pdf;

    static JobRequest print(PrintJobOptions file) { return {Kind::Print, std::move(file)}; }
    static JobRequest preview(PrintJobOptions file) { return {Kind::Preview, std::move(file)}; }
    static JobRequest exportTo(ExportFormat format, PrintJobOptions file) {
        return {Kind::Export, std::move(file), format};
    }
};

}  // namespace ostrivel
