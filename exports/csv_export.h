// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "exports/export_sink.h"

namespace ostrivel {

// The listing as CSV (RFC 4180, UTF-8, CRLF): a header row, then one row per file, the
// directory's path first, then the chosen fields in the printout's order. Names and paths are
// the real ones; sizes are plain bytes and times ISO 8601 with the offset from UTC, both empty
// for a file whose details could not be read; attributes are the printout's letters. A listing
// of directories only has a row per directory with its files and bytes instead.
class CsvExport : public ExportSink {
  public:
    using ExportSink::ExportSink;

  protected:
    void writeStart(const ExportRun& run) override;
    void writeDirectory(const ExportDirectory& directory) override;
    void writeRow(const FileRow& row) override;
    void writeProblem(const ReadProblem&) override {}
    void writeSubtotal(const Counts& counts) override;
    void writeTotal(const Counts&) override {}

  private:
    void endLine();

    std::string line_;
    std::string directoryCell_;  // the directory's path as its own first cell, comma included
};

}  // namespace ostrivel
