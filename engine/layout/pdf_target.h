// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QPageLayout>
#include <QString>

namespace ostrivel {

// Where the listing's PDF writer puts a job: the target owns the file and decides what happens to
// the finished job (hand it to a printer queue, move it into place, or drop it). The engine owns
// this interface so that the writer and the print job each depend only on it.
class PdfTarget {
  public:
    struct Job {
        QIODevice* device = nullptr;  // open for writing, at its start
        QPageLayout pageLayout;
        int resolution = 600;
    };
    virtual ~PdfTarget() = default;
    // Opens the job's file. Throws EngineError("Printer selected is not valid") when it cannot.
    virtual Job open() = 0;
    // Called once the document is complete: hands it over. Throws EngineError with the system's
    // reason when that fails; the job is then gone, never half delivered.
    virtual void finish() = 0;
    // Discards the job, leaving nothing behind.
    virtual void discard() noexcept = 0;
    // Why a write to the job's file failed, in the system's words; empty when none did or the
    // target cannot tell.
    virtual QString writeError() const { return {}; }
    // What a write error's message says was being written ("cannot write 'out.pdf'"); empty
    // when the target has nothing to name.
    virtual QString writePlace() const { return {}; }
};

}  // namespace ostrivel
