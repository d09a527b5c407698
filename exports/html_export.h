// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "exports/byte_writer.h"
#include "exports/export_sink.h"
#include "exports/scratch_file.h"

namespace ostrivel {

// The listing as one self-contained HTML file (no external files, no network): the heading, a
// nested table of contents of the directories that links to each, a table per directory with
// what could not be read and its subtotal, and the total. Colours follow the reader's light or
// dark preference; printed, each table's header row repeats on every page. Every name is
// escaped. A small inline script sorts a table by the column whose header is clicked; without
// it the page reads the same.
//
// The table of contents stands first but is known only at the end: it goes straight into the
// file as the directories come, while their tables wait in a temporary file of their own that
// follows it at the end. Memory stays that of one row, however large the tree.
class HtmlExport : public ExportSink {
  public:
    using ExportSink::ExportSink;

  protected:
    void writeStart(const ExportRun& run) override;
    void writeDirectory(const ExportDirectory& directory) override;
    void writeRow(const FileRow& row) override;
    void writeProblem(const ReadProblem& problem) override;
    void writeSubtotal(const Counts& counts) override;
    void writeTotal(const Counts& totals) override;
    void writeEnd() override;

  private:
    void writeContentsEntry(const ExportDirectory& directory, const QString& anchor);
    void openTable();
    void closeTable();
    void flushBody();

    std::unique_ptr<ScratchFile> bodyFile_;
    ByteWriter body_;
    QString bodyPlace_;  // what a failed write of the tables names
    std::string line_;
    qint64 directories_ = 0;
    int contentsDepth_ = -1;  // the depth of the last entry of the contents; -1 before the first
    std::vector<QString> contentsPaths_;  // the directories of the contents' open entries
    bool tableOpen_ = false;
};

}  // namespace ostrivel
