// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/make_export_sink.h"

#include "exports/csv_export.h"
#include "exports/html_export.h"
#include "exports/json_export.h"
#include "exports/text_export.h"

namespace ostrivel {

std::unique_ptr<ExportSink> makeExportSink(ExportFormat format, const ListingSettings& settings,
                                           Host& host, JobFile& file) {
    switch (format) {
        case ExportFormat::Text:
            return std::make_unique<TextExport>(settings, host, file);
        case ExportFormat::Csv:
            return std::make_unique<CsvExport>(settings, host, file);
        case ExportFormat::Html:
            return std::make_unique<HtmlExport>(settings, host, file);
        case ExportFormat::Json:
            return std::make_unique<JsonExport>(settings, host, file);
        case ExportFormat::Pdf:
            break;
    }
    return nullptr;
}

}  // namespace ostrivel
