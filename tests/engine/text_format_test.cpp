// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/text_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/row_texts.h"
#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

using ostrivel::testing::dateKeyText;

// The separator is kept as a plain char16_t and turned into a QChar only in the test body, while
// the expected text is read as UTF-8.
struct NumberCase {
    const char* name;
    qint64 value;
    char16_t separator;
    const char* expected;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, GroupsDigitsInThrees) {
    const auto& c = GetParam();
    EXPECT_EQ(numberText(c.value, QChar(c.separator)), QString::fromUtf8(c.expected));
}

// 16777217 is 2^24 + 1, the first whole number a float cannot hold, so a detour through float
// would print 16,777,216. The sign is no digit for the grouping: -1000 gives "-1,000". The
// smallest qint64 has no positive counterpart in that type, so forming its digits by negating the
// value first would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextTest,
    ::testing::Values(NumberCase{"zero", 0, u',', "0"},
                      NumberCase{"three_digits", 999, u',', "999"},
                      NumberCase{"four_digits", 1000, u',', "1,000"},
                      NumberCase{"millions", 1234567, u',', "1,234,567"},
                      NumberCase{"int32_max", 2147483647, u',', "2,147,483,647"},
                      NumberCase{"above_float_precision", 16777217, u',', "16,777,217"},
                      NumberCase{"dot_locale", 5678901, u'.', "5.678.901"},
                      NumberCase{"negative", -1000, u',', "-1,000"},
                      NumberCase{"int64_min", std::numeric_limits<qint64>::min(), u',',
                                 "-9,223,372,036,854,775,808"}),
    testing::CaseName());

struct CountCase {
    const char* name;
    CountValue value;
    const char* expected;
};

class CountTextTest : public ::testing::TestWithParam<CountCase> {};

// The separator is fixed to a comma here, because these cases are about how many digits a count
// can have.
TEST_P(CountTextTest, GroupsEveryDigit) {
    const auto& c = GetParam();
    EXPECT_EQ(countText(c.value, u','), QString::fromUtf8(c.expected));
}

// The shift is done in CountValue, which has to be wider than 64 bits: shifting a 64-bit type by
// 64 is undefined and would not compile as a constexpr.
constexpr CountValue kTwoTo64 = CountValue{1} << 64;

// The largest case sets every bit of CountValue and expects 2^128 - 1, which fixes the type as
// unsigned with 128 bits. The case before it is 2^64 + 2^62 - 2, the sum of two largest qint64
// sizes and one of 2^62.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountTextTest,
    ::testing::Values(CountCase{"zero", 0, "0"}, CountCase{"one_group", 999, "999"},
                      CountCase{"uint64_max", kTwoTo64 - 1, "18,446,744,073,709,551,615"},
                      CountCase{"past_uint64", kTwoTo64 + (CountValue{1} << 62) - 2,
                                "23,058,430,092,136,939,518"},
                      CountCase{"largest", ~CountValue{0},
                                "340,282,366,920,938,463,463,374,607,431,768,211,455"}),
    testing::CaseName());

// One file still reads "1 files", and empty counts print as zeros. The separator goes into the
// byte count as well as the file count, and two blanks follow the semicolon.
TEST(CountsText, HasNoSingularForm) {
    EXPECT_EQ(countsText({1, 512}, u','), "1 files;  512 bytes");
    EXPECT_EQ(countsText({3, 1236801}, u','), "3 files;  1,236,801 bytes");
    EXPECT_EQ(countsText({}, u','), "0 files;  0 bytes");
    EXPECT_EQ(countsText({3, kTwoTo64}, u'.'), "3 files;  18.446.744.073.709.551.616 bytes");
}

struct DateCase {
    const char* name;
    QDate date;
    QTime time;
    const char* text;
    const char* key;
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

// The same moment is written in two ways: the text drops the century and uses am and pm, while the
// key has the whole year first and a 24-hour time, so 2:07pm becomes 1407.
TEST_P(DateTextTest, TwelveHourClockAndKey) {
    const auto& c = GetParam();
    EXPECT_EQ(dateTimeText(c.date, c.time, {}), QString::fromUtf8(c.text));
    EXPECT_EQ(dateKeyText(c.date, c.time), QString::fromUtf8(c.key));
}

// Hour 0 prints as 12am and hour 12 as 12pm; the hour has no leading zero but the minute does. The
// two year digits count upward from the century below, also before year 0: -407 is 93 above -500,
// so it prints 93, where a plain remainder would give -7.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTextTest,
    ::testing::Values(
        DateCase{"afternoon", {1997, 3, 5}, {14, 7}, "03/05/97  2:07pm", "199703051407"},
        DateCase{"after_midnight", {1997, 3, 5}, {0, 30}, "03/05/97  12:30am", "199703050030"},
        DateCase{"five_past_midnight", {1997, 3, 5}, {0, 5}, "03/05/97  12:05am", "199703050005"},
        DateCase{"morning", {1997, 3, 5}, {9, 3}, "03/05/97  9:03am", "199703050903"},
        DateCase{"noon", {1997, 3, 5}, {12, 0}, "03/05/97  12:00pm", "199703051200"},
        DateCase{"past_noon", {1997, 3, 5}, {12, 5}, "03/05/97  12:05pm", "199703051205"},
        DateCase{"last_minute", {1997, 3, 5}, {23, 59}, "03/05/97  11:59pm", "199703052359"},
        DateCase{"year_2000", {2000, 1, 1}, {0, 0}, "01/01/00  12:00am", "200001010000"},
        DateCase{"before_1980", {1969, 12, 31}, {23, 59}, "12/31/69  11:59pm", "196912312359"},
        DateCase{"year_one", {1, 1, 1}, {0, 0}, "01/01/01  12:00am", "000101010000"},
        DateCase{"five_digit_year", {10000, 3, 5}, {14, 7}, "03/05/00  2:07pm", "1000003051407"},
        // The sign stands before four digits of the year, so the key keeps its shape.
        DateCase{
            "before_the_common_era", {-407, 10, 8}, {0, 0}, "10/08/93  12:00am", "-040710080000"},
        DateCase{"year_minus_one", {-1, 3, 5}, {14, 7}, "03/05/99  2:07pm", "-000103051407"}),
    testing::CaseName());

// Both separators are replaced independently of the digits, and the "pm" still follows the minutes
// directly.
TEST(DateText, UsesTheLocaleSeparators) {
    LocaleSeparators dots;
    dots.date = u'.';
    dots.time = u'.';
    EXPECT_EQ(dateTimeText({1997, 3, 5}, {14, 7}, dots), "03.05.97  2.07pm");
}

}  // namespace
}  // namespace ostrivel
