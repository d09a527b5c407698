// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/window_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <array>

namespace ostrivel {

namespace {

// This order is the order of the dialog's filters, and the first is preselected by default. Pdf is
// left out, so it is not offered as an export.
constexpr std::array kExportFormats = {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json,
                                       ExportFormat::Text};

// The format's filter as the save dialog shows it, in the window's language.
QString shownFilter(ExportFormat format) {
    return QCoreApplication::translate("ostrivel::ExportFormat",
                                       formatFilter(format).toUtf8().constData());
}

}  // namespace

ExportChoice exportChoiceFor(const QString& fileName, const QString& selectedFilter) {
    const std::optional<ExportFormat> named = formatOfFileName(fileName);
    // A name read as Pdf counts as having no export format: "list.pdf" keeps its ending and gets
    // the chosen filter's extension after it.
    if (named && *named != ExportFormat::Pdf) {
        return {fileName, *named};
    }
    // Csv stands when the selected filter matches none of the shown ones. The comparison is on
    // translated text, so both sides must come from shownFilter() in the same language.
    ExportFormat format = ExportFormat::Csv;
    for (const ExportFormat f : kExportFormats) {
        if (shownFilter(f) == selectedFilter) {
            format = f;
        }
    }
    return {fileName + u'.' + formatExtension(format), format};
}

std::optional<ExportChoice> chooseExportWithDialog(QWidget* parent, const QString& suggested) {
    QStringList filters;
    for (const ExportFormat f : kExportFormats) {
        filters << shownFilter(f);
    }
    // Passed in as the filter to start with, and overwritten by the dialog with the one the user
    // leaves selected, which exportChoiceFor() then needs.
    QString selected = filters.front();
    if (const std::optional<ExportFormat> named = formatOfFileName(suggested)) {
        selected = shownFilter(*named);
    }
    const QString name = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ostrivel::ExportDialog", "Export Listing"), suggested,
        filters.join(QStringLiteral(";;")), &selected);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return exportChoiceFor(name, selected);
}

JobRequest exportRequest(const ExportChoice& choice) {
    // Only the destination and file name are set; all other print options keep their defaults.
    PrintJobOptions file;
    file.destination = JobDestination::File;
    file.fileName = choice.fileName;
    return JobRequest::exportTo(choice.format, file);
}

}  // namespace ostrivel
