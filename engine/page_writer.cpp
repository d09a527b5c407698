/*
 * Puts lines of text on the page at state_.curY and starts a new, headed page once that position
 * reaches the bottom limit. printTotalLine moves down, checks for the page end and then prints,
 * because printLine does not check the place of its first line.
 */
#include "engine/page_writer.h"

#include "engine/page_geometry.h"
#include "engine/text_fit.h"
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

void PageWriter::printTotalLine(const SearchPath& top, const Counts& totals) {
    state_.curY += state_.lineHeight;
    newPageIfAtBottom(top);
    printLine(top, QStringLiteral("Total: ") + countsText(totals, host_.separators().thousands),
              true);
    device_.setBold(false);
}

void PageWriter::printLine(const SearchPath& path, const QString& text, bool bold) {
    // Set before the text is broken, so the device already has the weight the lines are drawn in.
    device_.setBold(bold);
    const QStringList lines = breakIntoLines(text, rowWidth(state_), device_);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            state_.curY += state_.lineHeight;
            if (state_.curY >= bottomLimit(state_)) {
                device_.newPage();
                printPageHeading(path);
                // The heading just printed leaves bold off, so without this the rest of a bold
                // text would turn plain.
                device_.setBold(bold);
            }
        }
        state_.curX = leftMargin(state_);
        device_.drawText(state_.curX, state_.curY, lines[i]);
    }
}

}  // namespace ostrivel
