#include "engine/page_sink.h"

#include "engine/column_layout.h"
#include "engine/display_name.h"
#include "engine/page_geometry.h"
#include "engine/row_layout.h"
#include "engine/text_format.h"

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
    numColumns_ = columnsRule();
    rowIndex_ = 0;
    // Only the chosen directory keeps the bare subtotal for a pattern that matches nothing:
    // below it, such a block would not say which directory it stands for.
    if (header.status == OpenStatus::NothingFound && header.level == ListingLevel::Top) {
        return;
    }
    writer_.newPageIfAtBottom(path_);
    device_.markDirectory(header.directory, state_.curY);
    writer_.printLine(path_, header.directory, !settings_.directoriesOnly());
    if (header.rowsFollow) {
        device_.setBold(false);
    }
}

void PageSink::row(const FileRow& row) {
    const int column = static_cast<int>(rowIndex_ % static_cast<std::size_t>(numColumns_));
    ++rowIndex_;
    if (column == 0) {
        state_.curY += state_.lineHeight;
    }
    writer_.newPageIfAtBottom(path_);
    printRow(row, host_.separators().thousands, columnStart(state_, column, numColumns_),
             columnEnd(state_, column, numColumns_));
}

// A reason takes a line of its own, as a row would, so the subtotal keeps its usual place.
void PageSink::problem(const ReadProblem& problem) {
    state_.curY += state_.lineHeight;
    writer_.newPageIfAtBottom(path_);
    writer_.printLine(path_, readProblemText(problem, host_.separators().thousands), false);
}

void PageSink::subtotal(const Counts& counts) {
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
    return columnsThatFit(state_, numColumns, PrintedFields::of(settings_));
}

// The widths stay those measured when the job opened.
void PageSink::printRow(const FileRow& row, QChar thousands, int start, int end) {
    RowTexts texts;
    if (settings_.shortNameOn()) {
        texts.shortName = displayName(row.shortName());
    }
    if (settings_.longNameOn()) {
        texts.longName = displayName(row.longName());
    }
    if (settings_.sizeOn()) {
        texts.size =
            row.detailsRead() ? numberText(row.sizeBytes(), thousands) : QStringLiteral("?");
    }
    if (settings_.dateOn()) {
        texts.date = row.dateText();
    }
    if (settings_.attributesOn()) {
        texts.attributes = attributeLetters(row.attributes());
    }
    const RowPlacement placement = layOutRow(texts, state_, start, end, device_);
    for (const PlacedText& text : placement.texts) {
        device_.drawText(text.x, state_.curY, text.text);
    }
    state_.curX = placement.next;
}

}  // namespace ostrivel
