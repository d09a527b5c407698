// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/sheet_turn.h"

#include <gtest/gtest.h>

namespace ostrivel {
namespace {

constexpr auto kPlus90 = LandscapeDirection::Plus90;
constexpr auto kMinus90 = LandscapeDirection::Minus90;

// How CUPS's filters (pdftopdf, pdftops, Ghostscript) turned pages onto an upright A4 sheet, as
// measured from their output on queues with either direction and each saved orientation:
// quarter turns counter-clockwise from the page to the sheet.
TEST(PageTurn, TurnsAsTheFiltersTurnPages) {
    struct Case {
        LandscapeDirection direction;
        const char* orientationRequested;
        const char* landscape;
        bool pageWide;
        int turns;
    };
    const Case cases[] = {
        {kPlus90, nullptr, nullptr, true, 1},
        {kMinus90, nullptr, nullptr, true, 3},
        {kPlus90, nullptr, nullptr, false, 0},
        {kMinus90, nullptr, nullptr, false, 0},
        {kPlus90, "3", nullptr, true, 1},
        {kPlus90, "4", nullptr, true, 1},
        {kPlus90, "5", nullptr, true, 3},
        {kPlus90, "6", nullptr, true, 3},
        {kMinus90, "3", nullptr, true, 3},
        {kMinus90, "4", nullptr, true, 1},
        {kMinus90, "5", nullptr, true, 3},
        {kMinus90, "6", nullptr, true, 1},
        {kPlus90, "3", nullptr, false, 0},
        {kPlus90, "4", nullptr, false, 2},
        {kPlus90, "5", nullptr, false, 0},
        {kPlus90, "6", nullptr, false, 2},
        {kMinus90, "3", nullptr, false, 0},
        {kMinus90, "4", nullptr, false, 0},
        {kMinus90, "5", nullptr, false, 2},
        {kMinus90, "6", nullptr, false, 2},
        // Keywords as IPP names them; values the filters do not know change nothing.
        {kPlus90, "reverse-landscape", nullptr, true, 3},
        {kMinus90, "reverse-portrait", nullptr, false, 2},
        {kPlus90, "7", nullptr, true, 1},
        {kPlus90, "sideways", nullptr, false, 0},
        // The landscape option turns as the queue does, before orientation-requested.
        {kPlus90, "5", "true", true, 1},
        {kMinus90, nullptr, "yes", true, 3},
        {kPlus90, nullptr, "true", false, 2},
        {kMinus90, nullptr, "on", false, 2},
        {kPlus90, "5", "false", true, 3},
        {kPlus90, nullptr, "No", false, 0},
        {kPlus90, nullptr, "OFF", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.direction == kPlus90 ? "Plus90" : "Minus90") << ", orientation "
                     << (c.orientationRequested ? c.orientationRequested : "none") << ", landscape "
                     << (c.landscape ? c.landscape : "none")
                     << (c.pageWide ? ", wide page" : ", upright page"));
        const PageTurn turn = PageTurn::asked(c.orientationRequested, c.landscape);
        EXPECT_EQ(turn.quarterTurns(c.pageWide, false, c.direction), c.turns);
        // Where the direction takes no part, the other one gives the same turn.
        const LandscapeDirection other = c.direction == kPlus90 ? kMinus90 : kPlus90;
        if (!turn.dependsOnDirection(c.pageWide, false)) {
            EXPECT_EQ(turn.quarterTurns(c.pageWide, false, other), c.turns);
        }
    }
}

TEST(PageTurn, AnUprightPageWithoutOptionsAsksNothingOfTheQueue) {
    EXPECT_FALSE(PageTurn::asked(nullptr, nullptr).dependsOnDirection(false, false));
    EXPECT_FALSE(PageTurn::asked("3", nullptr).dependsOnDirection(false, false));
    EXPECT_TRUE(PageTurn::asked(nullptr, nullptr).dependsOnDirection(true, false));
    EXPECT_TRUE(PageTurn::asked("4", nullptr).dependsOnDirection(false, false));
    EXPECT_TRUE(PageTurn::asked(nullptr, "true").dependsOnDirection(false, false));
}

TEST(PageTurn, AWidePageOnAWideSheetStaysAsItIs) {
    EXPECT_EQ(PageTurn::asked(nullptr, nullptr).quarterTurns(true, true, kPlus90), 0);
    EXPECT_EQ(PageTurn::asked(nullptr, nullptr).quarterTurns(false, true, kPlus90), 1);
    EXPECT_EQ(PageTurn::asked(nullptr, nullptr).quarterTurns(false, true, kMinus90), 3);
}

// A sheet whose margins all differ: left 10, top 20, right 30, bottom 40.
TEST(MarginsOnPage, EachQuarterTurnBringsThePageEdgesOntoTheNextSheetEdges) {
    const QMarginsF sheet(10, 20, 30, 40);
    struct Case {
        int turns = 0;
        QMarginsF page;
    };
    const Case cases[] = {
        {0, QMarginsF(10, 20, 30, 40)},
        // Counter-clockwise: the page's left edge lies on the sheet's bottom, its top on the
        // sheet's left.
        {1, QMarginsF(40, 10, 20, 30)},
        {2, QMarginsF(30, 40, 10, 20)},
        // Clockwise: the page's left edge lies on the sheet's top, its top on the sheet's right.
        {3, QMarginsF(20, 30, 40, 10)},
        {4, QMarginsF(10, 20, 30, 40)},
        {-1, QMarginsF(20, 30, 40, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        EXPECT_EQ(marginsOnPage(sheet, c.turns), c.page);
    }
}

TEST(PpdLandscapeDirection, ReadsThePpdAsLibcupsDoes) {
    struct Case {
        const char* ppd = nullptr;
        std::optional<LandscapeDirection> direction;
    };
    const Case cases[] = {
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation: Plus90\n", kPlus90},
        {"*PPD-Adobe: \"4.3\"\r\n*LandscapeOrientation: Plus90\r\n*End\r\n", kPlus90},
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation:   \"Plus90\"  ", kPlus90},
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation: Minus90\n", kMinus90},
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation: Any\n", kMinus90},
        {"*PPD-Adobe: \"4.3\"\n*ModelName: \"x\"\n", kMinus90},
        // The last line counts; a keyword inside another line is none.
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation: Plus90\n*LandscapeOrientation: Minus90\n",
         kMinus90},
        {"*PPD-Adobe: \"4.3\"\n*% *LandscapeOrientation: Plus90\n", kMinus90},
        {"*PPD-Adobe: \"4.3\"\n*LandscapeOrientation: Plus900\n", kMinus90},
        // Not a PPD: a web server's page, an empty answer.
        {"<html>*LandscapeOrientation: Plus90</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppd);
        EXPECT_EQ(ppdLandscapeDirection(c.ppd), c.direction);
    }
}

}  // namespace
}  // namespace ostrivel
