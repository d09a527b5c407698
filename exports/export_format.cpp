// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/export_format.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <array>
#include <utility>

namespace ostrivel {

namespace {

// Maps each export format to its command-line name, file extension and save dialog filter, and
// maps a file name back to a format. The facts sit in one constant table that both directions
// search, so a new format needs a row there.
struct FormatNames {
    ExportFormat format;
    const char* name;
    const char* extension;
    const char* filter;
};

// QT_TRANSLATE_NOOP marks a filter for the translation tools but leaves the English text in place.
// The Pdf row must stay first, because namesOf falls back on it.
constexpr std::array kFormats = {
    FormatNames{ExportFormat::Pdf, "pdf", "pdf",
                QT_TRANSLATE_NOOP("ostrivel::ExportFormat", "PDF (*.pdf)")},
    FormatNames{ExportFormat::Text, "text", "txt",
                QT_TRANSLATE_NOOP("ostrivel::ExportFormat", "Text (*.txt)")},
    FormatNames{ExportFormat::Csv, "csv", "csv",
                QT_TRANSLATE_NOOP("ostrivel::ExportFormat", "CSV (*.csv)")},
    FormatNames{ExportFormat::Html, "html", "html",
                QT_TRANSLATE_NOOP("ostrivel::ExportFormat", "HTML (*.html *.htm)")},
    FormatNames{ExportFormat::Json, "json", "json",
                QT_TRANSLATE_NOOP("ostrivel::ExportFormat", "JSON (*.json)")},
};

const FormatNames& namesOf(ExportFormat format) {
    for (const FormatNames& names : kFormats) {
        if (names.format == format) {
            return names;
        }
    }
    return kFormats.front();
}

}  // namespace

// The suffix is what follows the last dot, so "a.b.CSV" is Csv, while a name without a dot has an
// empty suffix and matches no row.
std::optional<ExportFormat> formatOfFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // The table holds one extension per format, so the second spelling of HTML is matched by hand.
    if (suffix == u"htm") {
        return ExportFormat::Html;
    }
    for (const FormatNames& names : kFormats) {
        if (suffix == QLatin1String(names.extension)) {
            return names.format;
        }
    }
    return std::nullopt;
}

QString formatName(ExportFormat format) {
    return QString::fromLatin1(namesOf(format).name);
}

QString formatExtension(ExportFormat format) {
    return QString::fromLatin1(namesOf(format).extension);
}

QString formatFilter(ExportFormat format) {
    return QString::fromLatin1(namesOf(format).filter);
}

}  // namespace ostrivel
