#include "engine/page_geometry.h"
#include "engine/page_writer.h"
#include "engine/text_fit.h"
#include "engine/text_format.h"

namespace ostrivel {

// The sort field and the clock are read for every heading, so a page begun after a change shows
// the new choice and the time at which that page was headed.
void PageWriter::printPageHeading(const SearchPath& path) {
    const QString sortedBy = sortFieldName(settings_.sortField());
    ++state_.pageNum;
    state_.curX = leftMargin(state_);
    state_.curY = topMargin(state_);
    device_.setBold(true);
    printHeadingLine(QStringLiteral("Directory of ") + path.text);
    moveDownInHeading(1);
    const QDateTime now = host_.now();
    printHeadingLine(QStringLiteral("Page ") + QString::number(state_.pageNum) +
                     QStringLiteral("      ") +
                     dateTimeText(now.date(), now.time(), host_.separators()) +
                     QStringLiteral("      Sorted by ") + sortedBy);
    device_.setBold(false);
    moveDownInHeading(2);
}

// A heading line wider than the row goes on in further lines, and what follows moves down with
// them; nothing of the path is left out.
void PageWriter::printHeadingLine(const QString& text) {
    const QStringList lines = breakIntoLines(text, rowWidth(state_), device_);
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
