// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <array>

namespace ostrivel {

namespace {

// Turns the save dialog's answer into a job request: the chooser offers a filter per format,
// exportChoiceFor() settles the name and the format, and exportRequest() packs both into a job
// that writes to a file. This list sets the order of the filters, and its first entry is
// preselected when the suggested name tells no format.
constexpr std::array kExportFormats = {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json,
                                       ExportFormat::Text};

}  // namespace

ExportChoice exportChoiceFor(const QString& fileName, const QString& selectedFilter) {
    const std::optional<ExportFormat> named = formatOfFileName(fileName);
    // PDF is not among the export formats: "list.pdf" keeps its whole name and gets the filter's
    // extension added after it.
    if (named && *named != ExportFormat::Pdf) {
        return {fileName, *named};
    }
    // CSV stands when no filter text matches.
    ExportFormat format = ExportFormat::Csv;
    for (const ExportFormat f : kExportFormats) {
        if (formatFilter(f) == selectedFilter) {
            format = f;
        }
    }
    return {fileName + u'.' + formatExtension(format), format};
}

std::optional<ExportChoice> chooseExportWithDialog(QWidget* parent, const QString& suggested) {
    QStringList filters;
    for (const ExportFormat f : kExportFormats) {
        filters << formatFilter(f);
    }
    QString selected = filters.front();
    if (const std::optional<ExportFormat> named = formatOfFileName(suggested)) {
        selected = formatFilter(*named);
    }
    const QString name = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ostrivel::WindowExport", "Export Listing"), suggested,
        filters.join(QStringLiteral(";;")), &selected);
    // Qt returns an empty name when the dialog is dismissed.
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return exportChoiceFor(name, selected);
}

JobRequest exportRequest(const ExportChoice& choice) {
    PrintJobOptions file;
    file.destination = JobDestination::File;
    file.fileName = choice.fileName;
    return JobRequest::exportTo(choice.format, file);
}

}  // namespace ostrivel
