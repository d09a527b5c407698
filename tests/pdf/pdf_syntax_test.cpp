// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of content streams (whole values bare, fractions with no trailing zeros) and the
// hex text strings of titles and bookmarks.

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <string>

#include "pdf/pdf_syntax.h"

namespace ostrivel::testing {
namespace {

// value counts the units of the suite that uses it, 64ths in one and thousandths in the other.
// name becomes part of the test's name, so within a suite it must be unique and hold only letters,
// digits and underscores.
struct NumberCase {
    const char* name;
    int64_t value;
    const char* text;
};

class SixtyFourths : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SixtyFourths, AreWrittenExactly) {
    // The text already there must survive: a call that replaced the string instead of adding to it
    // would fail.
    std::string out = "x ";
    pdf::appendSixtyFourths(out, GetParam().value);
    EXPECT_EQ(out, std::string("x ") + GetParam().text);
}

// 6401 is 100 * 64 + 1, and 1/64 is exactly 0.015625, so six decimals lose nothing. For -32 the
// whole part is 0 and has no sign of its own, yet the minus must still be written.
INSTANTIATE_TEST_SUITE_P(
    Values, SixtyFourths,
    ::testing::Values(NumberCase{"zero", 0, "0"}, NumberCase{"one", 64, "1"},
                      NumberCase{"minus_one", -64, "-1"}, NumberCase{"half", 32, "0.5"},
                      NumberCase{"minus_half", -32, "-0.5"}, NumberCase{"least", -1, "-0.015625"},
                      NumberCase{"whole_and_least", 6401, "100.015625"},
                      NumberCase{"almost_two", 127, "1.984375"},
                      NumberCase{"page_wide", int64_t{5100} * 64, "5100"},
                      NumberCase{"below_zero", int64_t{-5100} * 64 - 16, "-5100.25"}),
    [](const auto& test) { return std::string(test.param.name); });

class Thousandths : public ::testing::TestWithParam<NumberCase> {};

TEST_P(Thousandths, AreWrittenExactly) {
    std::string out;
    pdf::appendThousandths(out, GetParam().value);
    EXPECT_EQ(out, GetParam().text);
}

// Zeros after the point count while those at the end go: -1 gives -0.001, 100 gives 0.1.
INSTANTIATE_TEST_SUITE_P(Values, Thousandths,
                         ::testing::Values(NumberCase{"zero", 0, "0"},
                                           NumberCase{"whole", -3000, "-3"},
                                           NumberCase{"tenth", 100, "0.1"},
                                           NumberCase{"least", -1, "-0.001"},
                                           NumberCase{"mixed", 12345, "12.345"}),
                         [](const auto& test) { return std::string(test.param.name); });

// Titles and bookmarks: UTF-16BE with its byte-order mark, in hex, surrogates as they stand.
TEST(TextString, IsTheTextsUnitsInHex) {
    // An empty text still gets its byte-order mark.
    EXPECT_EQ(pdf::textString(QString()), "<FEFF>");
    EXPECT_EQ(pdf::textString(QStringLiteral("A/\u00e9")), "<FEFF0041002F00E9>");
    // The first four bytes are U+1F600, beyond 16 bits, so it takes the surrogate pair D83D DE00;
    // the last two are U+05E9.
    EXPECT_EQ(pdf::textString(QString::fromUtf8("\xf0\x9f\x98\x80 \xd7\xa9")),
              "<FEFFD83DDE00002005E9>");
    std::string hex = "x";
    // Four uppercase digits, with no brackets or mark, go after what the string holds.
    pdf::appendHex4(hex, 0xABCD);
    EXPECT_EQ(hex, "xABCD");
}

}  // namespace
}  // namespace ostrivel::testing
