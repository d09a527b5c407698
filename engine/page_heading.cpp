#include "engine/page_geometry.h"
#include "engine/page_writer.h"
#include "engine/text_format.h"

namespace ostrivel {

namespace {

// The heading's own names of the Sort By choices; no selection names nothing.
QString sortFieldName(SortField field) {
    switch (field) {
        case SortField::None:
            return {};
        case SortField::ShortName:
            return QStringLiteral("Short Name");
        case SortField::LongName:
            return QStringLiteral("Long Name");
        case SortField::Extension:
            return QStringLiteral("Extension");
        case SortField::Size:
            return QStringLiteral("Size");
        case SortField::DateTime:
            return QStringLiteral("Date/Time");
    }
    return {};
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
    device_.drawText(state_.curX, state_.curY, QStringLiteral("Directory of ") + path.text);
    state_.curY += state_.lineHeight;
    const QDateTime now = host_.now();
    device_.drawText(state_.curX, state_.curY,
                     QStringLiteral("Page ") + QString::number(state_.pageNum) +
                         QStringLiteral("      ") +
                         dateTimeText(now.date(), now.time(), host_.separators()) +
                         QStringLiteral("      Sorted by ") + sortedBy);
    device_.setBold(false);
    state_.curY += 2 * state_.lineHeight;
}

}  // namespace ostrivel
