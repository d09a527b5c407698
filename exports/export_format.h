// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace ostrivel {

// What a listing is written as: pages (a PDF or a printer), or one of the export files.
enum class ExportFormat { Pdf, Text, Csv, Html, Json };

// The format a file name asks for by its extension, case ignored: .pdf, .txt, .csv, .html or
// .htm, .json; nothing for any other name.
std::optional<ExportFormat> formatOfFileName(const QString& fileName);

// The format's name as the command line spells it: "pdf", "text", "csv", "html", "json".
QString formatName(ExportFormat format);

// The extension a new file of the format gets, without its dot: "pdf", "txt", "csv"...
QString formatExtension(ExportFormat format);

// A save dialog's filter for the format: "CSV (*.csv)", in English; the window shows it
// translated in the context "ostrivel::ExportFormat".
QString formatFilter(ExportFormat format);

}  // namespace ostrivel
