// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/page_writer.h"

#include "engine/layout/page_geometry.h"
#include "engine/layout/text_fit.h"
#include "engine/listing/text_format.h"

namespace ostrivel {

// Breaks text into lines and draws them down the page, going to a new page under a fresh heading
// where they would reach the bottom limit. Everything turns on the shared state_.curY: callers
// move it to the line wanted, a page check may put it below a new heading, and printLine leaves it
// on the last line drawn. The page metrics must be filled first, as limits and widths derive from
// them.
PageWriter::PageWriter(const ListingSettings& settings, Host& host, PageDevice& device)
    : settings_(settings), host_(host), device_(device) {}

void PageWriter::newPageIfAtBottom(const SearchPath& path) {
    if (state_.curY >= bottomLimit(state_)) {
        device_.newPage();
        printPageHeading(path);
    }
}

void PageWriter::newPageIfBelow(const SearchPath& path, int lastY) {
    if (lastY >= bottomLimit(state_) && state_.curY > bodyTop_) {
        device_.newPage();
        printPageHeading(path);
    } else {
        newPageIfAtBottom(path);
    }
}

QStringList PageWriter::linesOf(const QString& text, bool bold) {
    // Set before breaking, because the device measures widths in its current style; the style
    // stays set afterwards.
    device_.setBold(bold);
    return breakIntoLines(text, lineWidth(state_), device_);
}

void PageWriter::printTotalLine(const SearchPath& top, const Counts& totals) {
    state_.curY += state_.lineHeight;
    newPageIfAtBottom(top);
    printLine(top, QStringLiteral("Total: ") + countsText(totals, host_.separators().thousands),
              true);
    device_.setBold(false);
}

void PageWriter::printLine(const SearchPath& path, const QString& text, bool bold) {
    const QStringList lines = linesOf(text, bold);
    // A line broken in pieces keeps them together on one page.
    newPageIfBelow(path, state_.curY + static_cast<int>(lines.size() - 1) * state_.lineHeight);
    // A heading printed by the check above ends with bold off.
    device_.setBold(bold);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            state_.curY += state_.lineHeight;
            if (state_.curY >= bottomLimit(state_)) {
                device_.newPage();
                printPageHeading(path);
                device_.setBold(bold);
            }
        }
        state_.curX = leftMargin(state_);
        device_.drawText(state_.curX, state_.curY, lines[i]);
    }
}

}  // namespace ostrivel
