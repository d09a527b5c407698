// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/csv_export.h"

#include <QStringList>

#include "engine/listing/text_format.h"
#include "exports/export_encoding.h"
#include "exports/row_cells.h"

namespace ostrivel {

// Writes CSV with a line per file, or a line of totals per directory when the run is for
// directories only. writeDirectory has to come before the rows and subtotal of its directory,
// because it prepares the path cell that starts their lines. Header and rows follow the fields of
// the same run, so their columns agree.
void CsvExport::writeStart(const ExportRun& run) {
    line_.clear();
    appendCsvField(line_, QStringLiteral("Directory"));
    const QStringList headers = run.directoriesOnly
                                    ? QStringList{QStringLiteral("Files"), QStringLiteral("Bytes")}
                                    : columnHeaders(run.fields);
    for (const QString& header : headers) {
        line_ += ',';
        appendCsvField(line_, header);
    }
    endLine();
}

void CsvExport::writeDirectory(const ExportDirectory& directory) {
    directoryCell_.clear();
    appendCsvField(directoryCell_, directory.path);
}

void CsvExport::writeRow(const FileRow& row) {
    const RowFields& fields = run().fields;
    // Assigning replaces the previous line, so nothing of it is left over.
    line_ = directoryCell_;
    if (fields.shortName) {
        line_ += ',';
        appendCsvField(line_, row.shortName());
    }
    if (fields.longName) {
        line_ += ',';
        appendCsvField(line_, row.longName());
    }
    if (fields.size) {
        line_ += ',';
        // The comma is already written, so a row whose details were not read keeps an empty size
        // cell and later cells stay in their columns.
        if (row.detailsRead()) {
            line_ += std::to_string(row.sizeBytes());
        }
    }
    if (fields.date) {
        line_ += ',';
        appendIsoDateTime(line_, row);
    }
    if (fields.attributes) {
        line_ += ',';
        line_ += attributeLetters(row.attributes()).toStdString();
    }
    endLine();
}

void CsvExport::writeSubtotal(const Counts& counts) {
    // Only the header of a directories-only run has the Files and Bytes columns that this line
    // fills.
    if (!run().directoriesOnly) {
        return;
    }
    line_ = directoryCell_;
    line_ += ',' + decimal(counts.files) + ',' + decimal(counts.bytes);
    endLine();
}

void CsvExport::endLine() {
    line_ += "\r\n";
    out() << line_;
}

}  // namespace ostrivel
