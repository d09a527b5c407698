// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QString>
#include <optional>

#include "engine/fs/reader_count.h"
#include "engine/listing/listing_settings.h"
#include "exports/export_format.h"

namespace ostrivel::cli {

// The command line, one option per listing setting with the window's defaults.
struct CliOptions {
    QString pattern = QStringLiteral("*.*");
    bool shortName = true;
    bool longName = true;
    bool size = true;
    bool date = true;
    bool attributes = true;
    SortField sortField = SortField::ShortName;
    SortOrder sortOrder = SortOrder::Ascending;
    Columns columns = Columns::One;
    std::optional<QString> font;  // unset: chosen as the window chooses it
    int fontSize = 10;
    bool includeSubdirectories = true;
    bool directoriesOnly = false;

    // The format asked for; parseCommandLine leaves the one the run writes.
    std::optional<ExportFormat> format;
    QString outputFile;  // -o: a PDF, or a file of `format`
    QString queue;       // -P: a CUPS queue; neither: the default printer
    int resolution = 600;
    std::optional<QPageSize::PageSizeId> paper;  // unset: from the locale
    bool landscape = false;                      // the sheet turned, its long side across
    int serverTimeout = 30;  // seconds the print server may keep the run waiting, in all
    ReaderCount jobs = ReaderCount::automatic();  // threads reading directories ahead

    QString directory;  // as given; empty for the current directory
};

// What the command line asks for: a run with these options, or an immediate exit (after --help,
// --version or a usage error, whose texts have then been written).
struct ParsedCommandLine {
    std::optional<CliOptions> options;
    int exitCode = 0;
};

ParsedCommandLine parseCommandLine(int argc, char** argv);

inline constexpr const char* kProgramName = "ostrivel-print";

}  // namespace ostrivel::cli
