// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/errors.h"
#include "engine/layout/page_geometry.h"
#include "engine/layout/page_writer.h"
#include "engine/layout/rounding.h"

namespace ostrivel {

namespace {

// No size selected reads as an empty size text, which is no integer.
int fontSizeFrom(std::optional<int> points) {
    if (!points) {
        throw EngineError(QStringLiteral("'' is not a valid integer value"));
    }
    return *points;
}

}  // namespace

// The order matters: the widths are measured in the font just set, and the settings are read
// here and nowhere else in the run (a change during the run must not reach these metrics).
void PageWriter::measure() {
    state_.pixelsX = device_.pixelsX();
    state_.pixelsY = device_.pixelsY();
    state_.printableWidth = device_.printableWidth();
    state_.printableHeight = device_.printableHeight();
    state_.pageNum = 0;
    state_.fontName = settings_.fontName();
    state_.fontSize = fontSizeFrom(settings_.fontSize());
    device_.setFontName(state_.fontName);
    device_.setFontSize(state_.fontSize);
    state_.shortNameWidth = device_.textWidth(QStringLiteral("MMMMMMMM.MMM"));
    state_.dateWidth = device_.textWidth(QStringLiteral("99/99/99  99:99am"));
    state_.sizeWidth = device_.textWidth(QStringLiteral("9,999,999,999"));
    state_.attrWidth = device_.textWidth(QStringLiteral("ARHS"));
    state_.lineHeight =
        roundedProduct(device_.textHeight(QStringLiteral("M")), factors::kLineSpacing);
    state_.columnGap = roundedInches(state_.pixelsX, factors::kColumnGap);
    measureLongNameWidth();
}

// The long name gets what is left of the row after the other fields and their gaps.
// With Long Name off the earlier value stays: rows print it if Long Name is turned on mid-run.
void PageWriter::measureLongNameWidth() {
    if (!settings_.longNameOn()) {
        return;
    }
    const int gap = state_.columnGap;
    int room = rowWidth(state_);
    if (settings_.shortNameOn()) {
        room -= state_.shortNameWidth + gap;
    }
    if (settings_.dateOn()) {
        room -= state_.dateWidth + gap;
    }
    if (settings_.sizeOn()) {
        room -= state_.sizeWidth + gap;
    }
    if (settings_.attributesOn()) {
        room -= state_.attrWidth + gap;
    }
    state_.longNameWidth = room;
}

}  // namespace ostrivel
