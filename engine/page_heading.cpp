#include "engine/page_geometry.h"
#include "engine/print_engine.h"
#include "engine/text_format.h"

namespace ostrivel {

namespace {

// The heading's own names of the Sort By choices; anything else (no selection) names nothing.
QString sortFieldName(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("Short Name");
        case 1:
            return QStringLiteral("Long Name");
        case 2:
            return QStringLiteral("Extension");
        case 3:
            return QStringLiteral("Size");
        case 4:
            return QStringLiteral("Date/Time");
        default:
            return {};
    }
}

}  // namespace

// The sort field and the clock are read for every heading, so a page begun after a change shows
// the new choice and the time at which that page was headed.
void PrintEngine::PageHeading(const SearchPath& path) {
    const QString sortedBy = sortFieldName(settings_.sortField());
    ++state_.PageNum;
    state_.CurX = leftMargin(state_);
    state_.CurY = topMargin(state_);
    device_.setBold(true);
    device_.textOut(state_.CurX, state_.CurY, QStringLiteral("Directory of ") + path.text);
    state_.CurY += state_.LineHeight;
    const QDateTime now = host_.now();
    device_.textOut(state_.CurX, state_.CurY,
                    QStringLiteral("Page ") + QString::number(state_.PageNum) +
                        QStringLiteral("      ") +
                        dateTimeText(now.date(), now.time(), host_.separators()) +
                        QStringLiteral("      Sorted by ") + sortedBy);
    device_.setBold(false);
    state_.CurY += 2 * state_.LineHeight;
}

}  // namespace ostrivel
