// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/page_sink.h"

#include "engine/layout/column_layout.h"
#include "engine/layout/page_geometry.h"
#include "engine/layout/row_layout.h"
#include "engine/listing/text_format.h"

namespace ostrivel {

namespace {

int asked(Columns columns) {
    switch (columns) {
        case Columns::One:
            return 1;
        case Columns::Two:
            return 2;
        case Columns::Four:
            return 4;
    }
    return 1;
}

}  // namespace

PageSink::PageSink(const ListingSettings& settings, Host& host, PageWriter& writer)
    : settings_(settings),
      host_(host),
      writer_(writer),
      state_(writer.state()),
      device_(writer.device()) {}

void PageSink::open(const SearchPath& top) {
    top_ = top;
    path_ = top;
    device_.setDocumentTitle(QStringLiteral("Directory of ") + top.text);
    device_.begin();
}

void PageSink::start() {
    writer_.measure();
    writer_.printPageHeading(top_);
}

void PageSink::directory(const DirectoryHeader& header) {
    path_ = header.path;
    numColumns_ = columnsThatFit(columnsRule(), header.rows);
    for (int column = 0; column < numColumns_; ++column) {
        columnBounds_.at(static_cast<std::size_t>(column)) = {
            columnStart(state_, column, numColumns_), columnEnd(state_, column, numColumns_)};
    }
    rowIndex_ = 0;
    extraLines_ = 0;
    // Only the chosen directory keeps the bare subtotal for a pattern that matches nothing:
    // below it, such a block would not say which directory it stands for.
    if (header.status == OpenStatus::NothingFound && header.level == ListingLevel::Top) {
        return;
    }
    // The directory line never ends a page: it goes to the next with the line that follows it,
    // and with all the lines of its first row.
    const int followingLines =
        header.rowsFollow && header.rows != nullptr ? firstRowLines(*header.rows) : 1;
    const bool bold = !settings_.directoriesOnly();
    const auto lines = static_cast<int>(writer_.linesOf(header.directory, bold).size());
    writer_.newPageIfBelow(path_, state_.curY + (lines + followingLines - 1) * state_.lineHeight);
    device_.markDirectory(header.directory, state_.curY);
    writer_.printLine(path_, header.directory, bold);
    if (header.rowsFollow) {
        device_.setBold(false);
    }
}

// A row that takes more than one line has them all on one page, and the next line of rows starts
// below the longest row of its line.
void PageSink::row(const FileRow& row) {
    const int column = static_cast<int>(rowIndex_ % static_cast<std::size_t>(numColumns_));
    ++rowIndex_;
    const RowTexts texts = rowTexts(row, RowFields::of(settings_), host_.separators());
    const auto [start, end] = columnBounds_[static_cast<std::size_t>(column)];
    const RowPlacement placement = layOutRow(texts, state_, widths_, start, end, device_);
    if (column == 0) {
        endLineOfRows();
        state_.curY += state_.lineHeight;
        writer_.newPageIfBelow(path_, state_.curY + (placement.lines - 1) * state_.lineHeight);
    }
    extraLines_ = std::max(extraLines_, placement.lines - 1);
    for (const PlacedText& text : placement.texts) {
        device_.drawText(text.x, state_.curY + text.line * state_.lineHeight, text.text);
    }
    state_.curX = placement.next;
}

// The lines the first of `rows` takes in the block's first column, in the rows' regular style;
// one when there is none.
int PageSink::firstRowLines(const std::vector<FileRow>& rows) {
    if (rows.empty()) {
        return 1;
    }
    device_.setBold(false);
    const RowTexts texts = rowTexts(rows.front(), RowFields::of(settings_), host_.separators());
    const auto [start, end] = columnBounds_[0];
    return layOutRow(texts, state_, widths_, start, end, device_).lines;
}

void PageSink::endLineOfRows() {
    state_.curY += extraLines_ * state_.lineHeight;
    extraLines_ = 0;
}

// A reason takes a line of its own, as a row would, so the subtotal keeps its usual place.
void PageSink::problem(const ReadProblem& problem) {
    endLineOfRows();
    state_.curY += state_.lineHeight;
    writer_.newPageIfAtBottom(path_);
    writer_.printLine(path_, readProblemText(problem, host_.separators().thousands), false);
}

void PageSink::subtotal(const Counts& counts) {
    endLineOfRows();
    state_.curY += state_.lineHeight;
    writer_.newPageIfAtBottom(path_);
    writer_.printLine(path_, countsText(counts, host_.separators().thousands),
                      !settings_.directoriesOnly());
    state_.curY += 2 * state_.lineHeight;
    device_.setBold(false);
}

void PageSink::total(const Counts& totals) {
    writer_.printTotalLine(top_, totals);
}

// How many rows stand side by side: more than one only where the fields of a row are few enough
// and fit between one column and the next. The settings are read once, so the whole block keeps
// the number it starts with.
int PageSink::columnsRule() const {
    const int k = (settings_.sizeOn() ? 1 : 0) + (settings_.dateOn() ? 1 : 0) +
                  (settings_.attributesOn() ? 1 : 0);
    int numColumns = asked(settings_.columns());
    if (numColumns > 1 && settings_.longNameOn()) {
        numColumns = 1;
    }
    if (numColumns == 2 && (k == 0 || k == 3)) {
        numColumns = 1;
    }
    if (numColumns == 4 && k > 0) {
        numColumns = 1;
    }
    return numColumns;
}

// Of the columns asked for, those that hold every row's fields whole between one column and the
// next: the fields widen to the widest of the directory's own texts. One column measures each
// row as it comes.
int PageSink::columnsThatFit(int asked, const std::vector<FileRow>* rows) {
    widths_ = FieldWidths::measured(state_);
    if (asked == 1) {
        return 1;
    }
    const RowFields fields = RowFields::of(settings_);
    FieldWidths widened = widths_;
    if (rows != nullptr) {
        const LocaleSeparators separators = host_.separators();
        for (const FileRow& row : *rows) {
            widened.widenTo(rowTexts(row, fields, separators), device_);
        }
    }
    const int kept = ostrivel::columnsThatFit(state_, asked, fields, widened);
    if (kept > 1) {
        widths_ = widened;
    }
    return kept;
}

}  // namespace ostrivel
