// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/make_export_sink.h"

#include "exports/csv_export.h"
#include "exports/html_export.h"
#include "exports/json_export.h"
#include "exports/text_export.h"

namespace ostrivel {

std::unique_ptr<ExportSink> makeExportSink(ExportFormat format, const ListingSettings& settings,
                                           Host& host, ExportTarget& target) {
    switch (format) {
        case ExportFormat::Text:
            return std::make_unique<TextExport>(settings, host, target);
        case ExportFormat::Csv:
            return std::make_unique<CsvExport>(settings, host, target);
        case ExportFormat::Html:
            return std::make_unique<HtmlExport>(settings, host, target);
        case ExportFormat::Json:
            return std::make_unique<JsonExport>(settings, host, target);
        case ExportFormat::Pdf:
            break;
    }
    return nullptr;
}

}  // namespace ostrivel
