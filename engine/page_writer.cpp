#include "engine/page_writer.h"

#include "engine/page_geometry.h"
#include "engine/text_format.h"

namespace ostrivel {

PageWriter::PageWriter(const ListingSettings& settings, Host& host, PageDevice& device)
    : settings_(settings), host_(host), device_(device) {}

void PageWriter::newPageIfAtBottom(const SearchPath& path) {
    if (state_.curY >= bottomLimit(state_)) {
        device_.newPage();
        printPageHeading(path);
    }
}

void PageWriter::printTotalLine(const SearchPath& top) {
    state_.curY += state_.lineHeight;
    newPageIfAtBottom(top);
    state_.curX = leftMargin(state_);
    device_.setBold(true);
    device_.drawText(
        state_.curX, state_.curY,
        QStringLiteral("Total: ") + countsText(state_.totals, host_.separators().thousands));
    device_.setBold(false);
}

}  // namespace ostrivel
