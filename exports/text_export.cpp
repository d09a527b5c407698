// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/text_export.h"

#include <algorithm>

#include "engine/listing/text_format.h"
#include "exports/export_encoding.h"

namespace ostrivel {

namespace {

// Turns a listing into lines of text whose columns align by display width. A directory's rows are
// held back while their widest cells are measured, and are written when a problem or the subtotal
// comes or the waiting list is full. Once it has filled, the widths stay fixed and later rows go
// straight out. writeDirectory() resets all this, so it has to come before the rows.
constexpr std::size_t kSizeCell = 2;
constexpr const char* kGap = "  ";

QString padded(const QString& text, int width, bool right) {
    // A cell wider than its column gets no fill: width 10 and text 12 give max(0, -2) = 0, and the
    // rest of that line moves right.
    const QString fill(std::max(0, width - displayWidth(text)), u' ');
    return right ? fill + text : text + fill;
}

}  // namespace

void TextExport::writeStart(const ExportRun& run) {
    out() << QStringLiteral("Directory of ") << run.searchPath << QStringLiteral("      Sorted by ")
          << orderText(run.sortField, run.sortOrder) << QStringLiteral("      ")
          << dateTimeText(run.started.date(), run.started.time(), separators()) << '\n';
}

void TextExport::writeDirectory(const ExportDirectory& directory) {
    waiting_.clear();
    widths_ = {};
    widthsFixed_ = false;
    out() << '\n' << directory.header.directory << '\n';
}

void TextExport::writeRow(const FileRow& row) {
    const RowFields& fields = run().fields;
    RowTexts texts = rowTexts(row, fields, separators());
    // A field that is not shown is an empty cell, which takes no room.
    Cells cells = {
        std::move(texts.shortName).value_or(QString()),
        std::move(texts.longName).value_or(QString()), std::move(texts.size).value_or(QString()),
        std::move(texts.date).value_or(QString()), std::move(texts.attributes).value_or(QString())};
    if (widthsFixed_) {
        writeCells(cells);
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        widths_.at(i) = std::max(widths_.at(i), displayWidth(cells.at(i)));
    }
    waiting_.push_back(std::move(cells));
    if (waiting_.size() >= kRowsKeptWaiting) {
        writeWaitingRows();
        widthsFixed_ = true;
    }
}

void TextExport::writeWaitingRows() {
    for (const Cells& cells : waiting_) {
        writeCells(cells);
    }
    waiting_.clear();
}

// Each chosen field in its column, two blanks between columns, nothing after the last.
void TextExport::writeCells(const Cells& cells) {
    const RowFields& fields = run().fields;
    const std::array on = {fields.shortName, fields.longName, fields.size, fields.date,
                           fields.attributes};
    QString line = QStringLiteral("  ");
    bool first = true;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!on.at(i)) {
            continue;
        }
        if (!first) {
            line += QLatin1String(kGap);
        }
        first = false;
        line += padded(cells.at(i), widths_.at(i), i == kSizeCell);
    }
    while (line.endsWith(u' ')) {
        line.chop(1);
    }
    out() << line << '\n';
}

void TextExport::writeProblem(const ReadProblem& problem) {
    // Rows that came before the problem must stand above it. The widths are kept but not fixed, so
    // later rows can still widen the columns.
    writeWaitingRows();
    out() << readProblemText(problem, separators().thousands) << '\n';
}

void TextExport::writeSubtotal(const Counts& counts) {
    writeWaitingRows();
    out() << countsText(counts, separators().thousands) << '\n';
}

// Waiting rows are not written here; the last directory's subtotal has to come first.
void TextExport::writeTotal(const Counts& totals) {
    out() << '\n'
          << QStringLiteral("Total: ") << countsText(totals, separators().thousands) << '\n';
}

}  // namespace ostrivel
