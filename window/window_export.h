// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "exports/export_format.h"

class QWidget;

namespace ostrivel {

class Host;
class ListingSettings;
class PrintEngine;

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

// The window's export: the listing run with the window's settings into the chosen file, which
// is written as a print job's PDF would be (replaced whole once complete, nothing left after a
// cancel or a failure) and handed over off the GUI thread.
class WindowExport {
  public:
    WindowExport();
    ~WindowExport();
    WindowExport(const WindowExport&) = delete;
    WindowExport& operator=(const WindowExport&) = delete;

    // Runs the export; the files it lists (as its total counts them), or nothing after a cancel.
    // Throws as PrintEngine::exportListing() and the job's hand-over do.
    std::optional<qint64> run(PrintEngine& engine, const ListingSettings& settings, Host& host,
                              const ExportChoice& choice);
    // Stops the hand-over in progress, if any.
    void cancelHandOver();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ostrivel
