// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/sheet_turn.h"

#include <strings.h>
#include <cstring>

namespace ostrivel {

namespace {

// IPP's orientation-requested as quarter turns counter-clockwise: portrait 3 none, landscape 4
// one, reverse-landscape 5 three, reverse-portrait 6 two. Anything else the filters ignore.
int turnsOfOrientation(const char* value) {
    if (value == nullptr) {
        return 0;
    }
    struct Known {
        const char* number;
        const char* keyword;
        int turns;
    };
    static constexpr Known kKnown[] = {{"3", "portrait", 0},
                                       {"4", "landscape", 1},
                                       {"5", "reverse-landscape", 3},
                                       {"6", "reverse-portrait", 2}};
    for (const Known& known : kKnown) {
        if (std::strcmp(value, known.number) == 0 || std::strcmp(value, known.keyword) == 0) {
            return known.turns;
        }
    }
    return 0;
}

// The filters take the landscape option as set unless it says no.
bool isSet(const char* value) {
    return value != nullptr && strcasecmp(value, "no") != 0 && strcasecmp(value, "off") != 0 &&
           strcasecmp(value, "false") != 0;
}

// A PPD value: blanks around it and its quotes left out.
QByteArrayView valueOf(QByteArrayView text) {
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"')) {
        text = text.sliced(1, text.size() - 2).trimmed();
    }
    return text;
}

int turnsOf(LandscapeDirection direction) {
    return direction == LandscapeDirection::Plus90 ? 1 : 3;
}

}  // namespace

PageTurn PageTurn::asked(const char* orientationRequested, const char* landscape) {
    PageTurn turn;
    turn.landscapeAsked_ = isSet(landscape);
    turn.turns_ = turn.landscapeAsked_ ? 0 : turnsOfOrientation(orientationRequested);
    return turn;
}

bool PageTurn::dependsOnDirection(bool pageWide, bool sheetWide) const {
    const bool turnedWide = (turns_ % 2 == 1) != pageWide;
    return landscapeAsked_ || turnedWide != sheetWide;
}

int PageTurn::quarterTurns(bool pageWide, bool sheetWide, LandscapeDirection direction) const {
    int turns = landscapeAsked_ ? turnsOf(direction) : turns_;
    const bool turnedWide = (turns % 2 == 1) != pageWide;
    if (turnedWide != sheetWide) {
        turns += turnsOf(direction);
    }
    return turns % 4;
}

// Each quarter turn counter-clockwise brings the page's left edge onto the sheet's bottom, its
// top onto the sheet's left, its right onto the sheet's top and its bottom onto the sheet's right.
QMarginsF marginsOnPage(const QMarginsF& onSheet, int quarterTurns) {
    QMarginsF margins = onSheet;
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    return margins;
}

std::optional<LandscapeDirection> ppdLandscapeDirection(QByteArrayView ppd) {
    static constexpr QByteArrayView kKeyword("*LandscapeOrientation:");
    if (!ppd.startsWith("*PPD-Adobe:")) {
        return std::nullopt;
    }
    LandscapeDirection direction = LandscapeDirection::Minus90;
    for (qsizetype at = ppd.indexOf(kKeyword); at >= 0; at = ppd.indexOf(kKeyword, at + 1)) {
        if (at > 0 && ppd[at - 1] != '\n' && ppd[at - 1] != '\r') {
            continue;
        }
        qsizetype end = ppd.indexOf('\n', at);
        if (end < 0) {
            end = ppd.size();
        }
        direction =
            valueOf(ppd.sliced(at + kKeyword.size(), end - at - kKeyword.size())) == "Plus90"
                ? LandscapeDirection::Plus90
                : LandscapeDirection::Minus90;
    }
    return direction;
}

}  // namespace ostrivel
