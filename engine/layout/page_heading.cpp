// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/page_geometry.h"
#include "engine/layout/page_writer.h"
#include "engine/layout/text_fit.h"
#include "engine/listing/text_format.h"

namespace ostrivel {

namespace {

// The heading's path on at most three lines: a longer one keeps the lines of its start and, after
// "…", as much of its end as the third line holds, so that in a deep tree every page still has
// room for rows. The directory line in the body prints the path whole.
QStringList pathLines(const QString& text, int width, PageDevice& device) {
    constexpr qsizetype kMostLines = 3;
    QStringList lines = breakIntoLines(text, width, device);
    if (lines.size() <= kMostLines) {
        return lines;
    }
    const qsizetype startLength = lines[0].size() + lines[1].size();
    const QString ellipsis(QChar(0x2026));
    lines.resize(kMostLines - 1);
    lines << ellipsis + endToWidth(text.mid(startLength), ellipsis, width, device);
    return lines;
}

}  // namespace

// The sort field and the clock are read for every heading, so a page begun after a change shows
// the new choice and the time at which that page was headed.
void PageWriter::printPageHeading(const SearchPath& path) {
    const QString sortedBy = sortFieldName(settings_.sortField());
    ++state_.pageNum;
    state_.curX = leftMargin(state_);
    state_.curY = topMargin(state_);
    device_.setBold(true);
    printHeadingLines(
        pathLines(QStringLiteral("Directory of ") + path.text, lineWidth(state_), device_));
    moveDownInHeading(1);
    const QDateTime now = host_.now();
    // The sort field's name is one piece: a break never parts its words.
    QStringList pieces = wordsOf(QStringLiteral("Page ") + QString::number(state_.pageNum) +
                                 QStringLiteral("      ") +
                                 dateTimeText(now.date(), now.time(), host_.separators()) +
                                 QStringLiteral("      Sorted by "));
    if (!sortedBy.isEmpty()) {
        pieces << sortedBy;
    }
    printHeadingLines(breakBetweenWords(pieces, lineWidth(state_), device_));
    device_.setBold(false);
    moveDownInHeading(2);
    bodyTop_ = state_.curY;
}

// A heading line wider than the row goes on in further lines, and what follows moves down with
// them.
void PageWriter::printHeadingLines(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            moveDownInHeading(1);
        }
        device_.drawText(state_.curX, state_.curY, lines[i]);
    }
}

// A heading too long for its page goes on at the top of the next, without a heading of its own:
// that one would be as long again. The body then starts where the heading ends, and the page
// count stays that of the sheets.
void PageWriter::moveDownInHeading(int lines) {
    state_.curY += lines * state_.lineHeight;
    if (state_.curY >= bottomLimit(state_)) {
        device_.newPage();
        ++state_.pageNum;
        state_.curY = topMargin(state_);
    }
}

}  // namespace ostrivel
