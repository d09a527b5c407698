// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/layout/pdf_target.h"
#include "exports/export_target.h"

namespace ostrivel {

// An export written into a print job's file: the job decides, as it does for a PDF, where the
// finished file goes (replaced whole, written in place, standard output) and leaves nothing
// behind when discarded.
class JobExportTarget : public ExportTarget {
  public:
    explicit JobExportTarget(PdfTarget& job) : job_(job) {}

    QIODevice& open() override { return *job_.open().device; }
    void finish() override { job_.finish(); }
    void discard() noexcept override { job_.discard(); }
    QString writeError() const override { return job_.writeError(); }
    QString writePlace() const override { return job_.writePlace(); }

  private:
    PdfTarget& job_;
};

}  // namespace ostrivel
