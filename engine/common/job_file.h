// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QPageLayout>
#include <QString>

namespace ostrivel {

// The file a listing job writes, whatever its format (a PDF, text, CSV, HTML, JSON): opened when
// the run's output opens, written as the walk goes, and handed over only once the listing is
// complete (to a printer queue, into place under its name, to standard output, or kept for a
// preview), or discarded so that nothing reaches the destination. The engine owns this interface
// so that the writers (the PDF device, the exports) and the print job each depend only on it.
class JobFile {
  public:
    struct Opened {
        QIODevice* device = nullptr;  // open for writing, at its start
        QPageLayout pageLayout;       // the sheet, for a writer of pages
        int resolution = 600;
    };
    virtual ~JobFile() = default;
    // Opens the job's file. Throws EngineError("Printer selected is not valid") when it cannot.
    virtual Opened open() = 0;
    // Called once the file is complete: hands it over. Throws EngineError with the system's
    // reason when that fails; the job is then gone, never half delivered.
    virtual void finish() = 0;
    // Discards the job, leaving nothing behind.
    virtual void discard() noexcept = 0;
    // Why a write to the job's file failed, in the system's words; empty when none did or the
    // file cannot tell.
    virtual QString writeError() const { return {}; }
    // What a write error's message says was being written ("cannot write 'out.pdf'"); empty
    // when the file has nothing to name.
    virtual QString writePlace() const { return {}; }
};

}  // namespace ostrivel
