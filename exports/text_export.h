// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "exports/export_sink.h"
#include "exports/row_cells.h"

namespace ostrivel {

// The listing as plain UTF-8 text, to mail or to keep beside a backup: a first line with the
// directory, pattern and order, then each directory's line, its rows in columns aligned by
// display width (sizes to the right), what could not be read, its subtotal, and the total. No
// pages. A directory's rows wait until its last one has come, so its columns fit it; a directory
// of more rows than are kept waiting keeps the widths of those for the rest.
class TextExport : public ExportSink {
  public:
    using ExportSink::ExportSink;

  protected:
    void writeStart(const ExportRun& run) override;
    void writeDirectory(const ExportDirectory& directory) override;
    void writeRow(const FileRow& row) override;
    void writeProblem(const ReadProblem& problem) override;
    void writeSubtotal(const Counts& counts) override;
    void writeTotal(const Counts& totals) override;

  private:
    static constexpr std::size_t kRowsKeptWaiting = 4096;
    using Cells = std::array<QString, 5>;

    void writeWaitingRows();
    void writeCells(const Cells& cells);

    std::vector<Cells> waiting_;
    std::array<int, 5> widths_{};
    bool widthsFixed_ = false;
};

}  // namespace ostrivel
