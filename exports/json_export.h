// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "exports/export_sink.h"

namespace ostrivel {

// The listing as one JSON document, written as the walk goes: the run's directory, pattern and
// order, then the directories in listing order, each with its path, its files (the file's own
// name and the chosen fields; sizes in bytes and times in ISO 8601, null where the details could
// not be read), the reasons it or some of its files could not be read, and its subtotal; then
// the total. A name or path that is not UTF-8 has U+FFFD in its text and its exact bytes, in
// base64, beside it (name_base64, path_base64).
class JsonExport : public ExportSink {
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
    enum class Part { None, Files, Reasons, Done };

    void closeDirectory();
    void flushLine();

    std::string line_;
    Part part_ = Part::None;
    bool firstDirectory_ = true;
    bool firstItem_ = true;
};

}  // namespace ostrivel
