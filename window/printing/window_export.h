// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "exports/export_format.h"
#include "job/job_request.h"

class QWidget;

namespace ostrivel {

// Where File, Export Listing… writes, and as what.
struct ExportChoice {
    QString fileName;
    ExportFormat format = ExportFormat::Csv;
};

// Asks where to export to, `suggested` first; nothing when the user declines.
using ExportChooser = std::function<std::optional<ExportChoice>(QWidget*, const QString&)>;
// The save dialog with a filter per export format.
std::optional<ExportChoice> chooseExportWithDialog(QWidget* parent, const QString& suggested);
// The choice a save dialog's answer makes: the format of the name's extension where it has one
// of them, else the filter's (as the dialog shows it, in the window's language), whose
// extension the name then gets.
ExportChoice exportChoiceFor(const QString& fileName, const QString& selectedFilter);

// The window's export as the listing job runs it: the chosen file, written as a print job's PDF
// would be (replaced whole once complete, nothing left after a cancel or a failure).
JobRequest exportRequest(const ExportChoice& choice);

}  // namespace ostrivel
