// SPDX-License-Identifier: GPL-3.0-or-later
// How many columns a block keeps: those whose fields, with the gaps between them, end at least
// half a gap before the next column starts, and the last column's before the row's end.

#include <gtest/gtest.h>

#include "engine/layout/column_layout.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// At 300 ppi with a gap of 30: the second of two columns starts at 1275 and the row ends at
// 2550 on a full-page Letter sheet, 2329 on A4; four columns start at 150, 675, 1200 and 1725.
struct FitCase {
    std::string name;
    int printableWidth;
    int asked;
    int shortNameWidth;
    int sizeWidth;  // 0: size not ticked
    int expected;
};

class ColumnsThatFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ColumnsThatFit, FallFromFourToTwoToOne) {
    const FitCase& c = GetParam();
    PageState state;
    state.pixelsX = state.pixelsY = 300;
    state.printableWidth = c.printableWidth;
    state.printableHeight = 3300;
    state.columnGap = 30;
    const RowFields fields{true, false, c.sizeWidth > 0, false, false};
    const FieldWidths widths{c.shortNameWidth, c.sizeWidth, 0, 0};
    EXPECT_EQ(columnsThatFit(state, c.asked, fields, widths), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ColumnsThatFit,
    ::testing::Values(
        // 150 + 500 + 30 + 580 = 1260 = 1275 - 15: the fields end half a gap before column 2.
        FitCase{"TwoEndingHalfAGapBeforeTheNext", 2550, 2, 500, 580, 2},
        FitCase{"TwoRunningIntoTheHalfGap", 2550, 2, 500, 581, 1},
        // The second column ends at 1275 + 1110 = 2385, past A4's row end of 2329.
        FitCase{"TwoPastTheRowsEndOnA4", 2479, 2, 500, 580, 1},
        FitCase{"FourWhereTheyFit", 2550, 4, 510, 0, 4},
        // 1725 + 605 = 2330 passes A4's row end; two columns hold the short names.
        FitCase{"FourBecomeTwoOnA4", 2479, 4, 605, 0, 2},
        FitCase{"FourBecomeOneWhenTwoDoNotFitEither", 2550, 4, 1111, 0, 1},
        FitCase{"OneStaysOne", 2550, 1, 5000, 0, 1}),
    CaseName{});

}  // namespace
}  // namespace ostrivel::testing
