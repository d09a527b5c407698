// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// A factor with a half in it, as a product's tie-breaking test needs.
constexpr Extended kTwoAndAHalf = Extended::ratio(5, 2);

// One product to round: `value` times `factor`, and the integer it must give. The name becomes
// part of the test's name.
struct ProductCase {
    const char* name;
    int value;
    Extended factor;
    int expected;
};

class RoundedProductTest : public ::testing::TestWithParam<ProductCase> {};

// Halves go to the even neighbour: 75 × 0.5 = 37.5 gives 38, while 125 × 0.5 = 62.5 gives 62.
// Rounding halves up would fail the second, and cutting the fraction off would fail the first.
TEST_P(RoundedProductTest, RoundsTheExtendedProductHalvesToEven) {
    const auto& c = GetParam();
    EXPECT_EQ(roundedProduct(c.value, c.factor), c.expected);
}

using namespace factors;

// Besides plain products such as 83 × 1.2 = 99.6, which gives 100, the cases seek out ties: 5 ×
// 2.5 = 12.5 gives 12, 2 × 1.75 = 3.5 gives 4, and -62.5 gives -62, the mirror of its positive
// twin.
INSTANTIATE_TEST_SUITE_P(PageMetrics, RoundedProductTest,
                         ::testing::Values(ProductCase{"left_margin_75", 75, kHalf, 38},
                                           ProductCase{"left_margin_125", 125, kHalf, 62},
                                           ProductCase{"left_margin_300", 300, kHalf, 150},
                                           ProductCase{"gap_75", 75, kColumnGap, 11},
                                           // 22.5 is held exactly and goes to the even neighbour.
                                           ProductCase{"gap_150_exact_half", 150, kColumnGap, 22},
                                           ProductCase{"gap_300", 300, kColumnGap, 45},
                                           // 52.5 and 112.5 are held a little above the half.
                                           ProductCase{"gap_350_above_half", 350, kColumnGap, 53},
                                           ProductCase{"gap_600", 600, kColumnGap, 90},
                                           ProductCase{"gap_750_above_half", 750, kColumnGap, 113},
                                           ProductCase{"line_height_83", 83, kLineSpacing, 100},
                                           ProductCase{"line_height_50", 50, kLineSpacing, 60},
                                           ProductCase{"two_and_a_half", 5, kTwoAndAHalf, 12},
                                           ProductCase{"four_column_pitch", 2, kOneAndThreeQuarters,
                                                       4},
                                           ProductCase{"negative_is_symmetric", -125, kHalf, -62},
                                           ProductCase{"zero", 0, kColumnGap, 0}),
                         testing::CaseName());

TEST(Extended, NearestValuesOfDecimalsLieAboveThem) {
    // 0.15 × 2^66 = 11068046444225730969.6 and 1.2 × 2^63 = 11068046444225730969.6.
    EXPECT_EQ(kColumnGap.significand(), 11068046444225730970ULL);
    // The value is the significand times two to this exponent. As 1.2 is 8 × 0.15, both factors
    // have the same significand and their exponents differ by 3.
    EXPECT_EQ(kColumnGap.exponent(), -66);
    EXPECT_EQ(kLineSpacing.significand(), 11068046444225730970ULL);
    EXPECT_EQ(kLineSpacing.exponent(), -63);
    // A half is exact: 2^63 × 2^-64. The significand is kept with its top bit set, so it is not
    // stored as 1 × 2^-1.
    EXPECT_EQ(kHalf.significand(), 1ULL << 63);
    EXPECT_EQ(kHalf.exponent(), -64);
}

TEST(Extended, SumsRoundToSixtyFourBitsThenToEven) {
    // 2^64 + 1 needs 65 bits: the tie drops the 1 (even significand), and the result is 2^64.
    const Extended big = Extended::integer(1ULL << 63) * Extended::integer(2);
    // The 2^64 is made as a product because it does not fit a 64-bit integer. With 64 bits of
    // significand its neighbours above are 2 apart, so adding 1 lands exactly halfway.
    EXPECT_EQ(big + Extended::integer(1), big);
    EXPECT_EQ((Extended::integer(3) + Extended::integer(4)).roundedToInteger(), 7);
    // 0.75 is no tie and goes to the nearer integer, 1.
    EXPECT_EQ((Extended::ratio(1, 2) + Extended::ratio(1, 4)).roundedToInteger(), 1);
    // 2.5 and 3.5 are both ties, and one goes down and the other up: 2 and 4 are the even
    // neighbours. By the same rule 0.5 below gives 0.
    EXPECT_EQ(Extended::ratio(5, 2).roundedToInteger(), 2);
    EXPECT_EQ(Extended::ratio(7, 2).roundedToInteger(), 4);
    EXPECT_EQ(Extended::ratio(1, 3).roundedToInteger(), 0);
    EXPECT_EQ(Extended::ratio(1, 2).roundedToInteger(), 0);
}

// One column's left edge: `column` counts from 1, and `pitch` is the distance in inches from one
// column's start to the next.
struct ColumnCase {
    const char* name;
    int pixelsX;
    int column;
    Extended pitch;
    int expected;
};

class ColumnStartTest : public ::testing::TestWithParam<ColumnCase> {};

// The start is (0.5 + (column - 1) × pitch) × pixelsX, rounded once at the end. For column 2 at
// 300 pixels and a pitch of 3.75 that is 150 + 1125 = 1275.
TEST_P(ColumnStartTest, HalfAnInchPlusPitches) {
    const auto& c = GetParam();
    EXPECT_EQ(roundedColumnStart(c.pixelsX, c.column, c.pitch), c.expected);
}

// Rounding each term by itself would go wrong: for the third of four at 125, 62.5 and two pitches
// of 218.75 would give 62 + 219 + 219 = 500 by luck, but at 75 the second of two would give 38 +
// 281 = 319 and the third of four 38 + 131 + 131 = 300.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnStartTest,
    ::testing::Values(ColumnCase{"first_column_300", 300, 1, kThreeAndThreeQuarters, 150},
                      ColumnCase{"second_of_two_300", 300, 2, kThreeAndThreeQuarters, 1275},
                      ColumnCase{"fourth_of_four_300", 300, 4, kOneAndThreeQuarters, 1725},
                      // 37.5 + 281.25 = 318.75
                      ColumnCase{"second_of_two_75", 75, 2, kThreeAndThreeQuarters, 319},
                      // 37.5 + 131.25 = 168.75; 37.5 + 262.5 = 300 exactly
                      ColumnCase{"second_of_four_75", 75, 2, kOneAndThreeQuarters, 169},
                      ColumnCase{"third_of_four_75", 75, 3, kOneAndThreeQuarters, 300},
                      // 62.5 + 218.75 + 218.75 = 500; 62.5 alone is a half that goes to 62
                      ColumnCase{"third_of_four_125", 125, 3, kOneAndThreeQuarters, 500},
                      ColumnCase{"first_of_four_125", 125, 1, kOneAndThreeQuarters, 62},
                      // 0.5 + 3 × 1.75 = 5.75 inches; 5.75 × 2 = 11.5 goes to 12
                      ColumnCase{"fourth_of_four_2", 2, 4, kOneAndThreeQuarters, 12}),
    testing::CaseName());

// Where long double is the x87 format, the exact arithmetic must agree with the hardware.
TEST(Extended, AgreesWithX87WhereAvailable) {
    // With any other significand length the products would be rounded at another bit, and a
    // disagreement would say nothing about Extended.
    if (std::numeric_limits<long double>::digits != 64) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    }
    struct Pair {
        Extended exact;
        long double hardware = 0.0L;
    };
    // The L suffix matters for 1.2 and 0.15: without it the literals would be doubles, with 53
    // bits of significand, and no longer the values Extended holds.
    const Pair pairs[] = {{kHalf, 0.5L},
                          {kTwoAndAHalf, 2.5L},
                          {kOneAndThreeQuarters, 1.75L},
                          {kThreeAndThreeQuarters, 3.75L},
                          {kLineSpacing, 1.2L},
                          {kColumnGap, 0.15L}};
    for (const auto& pair : pairs) {
        for (int value = 0; value <= 20000; ++value) {
            // Volatile makes the product go through a stored long double before it is rounded to
            // an integer.
            volatile long double product = static_cast<long double>(value) * pair.hardware;
            // Under the default rounding mode nearbyintl also takes halves to the even neighbour,
            // which makes it a fair measure for roundedProduct.
            const auto expected = static_cast<int>(std::nearbyintl(product));
            ASSERT_EQ(roundedProduct(value, pair.exact), expected) << value;
        }
    }
    for (int pixels = 0; pixels <= 2400; ++pixels) {
        for (int column = 1; column <= 4; ++column) {
            // Every term is exact at these sizes, so the only rounding is the final one. For 2
            // pixels and column 4 it is 1 + 10.5 = 11.5, which gives 12.
            volatile long double start =
                0.5L * pixels + static_cast<long double>(column - 1) * 1.75L * pixels;
            ASSERT_EQ(roundedColumnStart(pixels, column, kOneAndThreeQuarters),
                      static_cast<int>(std::nearbyintl(start)))
                << pixels << " " << column;
        }
    }
}

}  // namespace
}  // namespace ostrivel
