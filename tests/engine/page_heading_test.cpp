// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/layout/page_writer.h"
#include "tests/engine/listing_run_rig.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// An engine whose metrics are those of a 300 ppi job with lines 60 apart, headed directly.
struct HeadingRig : RunRig {
    // Does by hand what a run does before its first heading: it opens the device and fills in the
    // metrics, which the writer takes from its state. The line height stays at 60 whatever the
    // resolution, so tests at other resolutions should look at the margins and not the spacing.
    explicit HeadingRig(int resolution = 300) {
        device.resolution = resolution;
        device.begin();
        pageState().pixelsX = resolution;
        pageState().pixelsY = resolution;
        pageState().printableWidth = device.printableWidth();
        pageState().printableHeight = device.printableHeight();
        pageState().lineHeight = 60;
    }
    // Hides the function of the same name in RunRig, so that tests reach the state of this writer
    // and not that of the engine.
    PageState& pageState() { return writer.state(); }

    // Shares the settings, host and device with the rig, so a change made there between two
    // headings is seen by the next one.
    PageWriter writer{settings, host, device};
};

// pageBefore is the page number before the heading is printed; the heading adds one, so 2 is shown
// as "Page 3".
struct LineTwoCase {
    const char* name;
    int pageBefore;
    QDateTime clock;
    QChar dateSeparator;
    SortField sortField;
    const char* expected;
};

class HeadingLineTwoTest : public ::testing::TestWithParam<LineTwoCase> {};

TEST_P(HeadingLineTwoTest, PageDateTimeAndSortField) {
    const auto& c = GetParam();
    HeadingRig rig;
    rig.pageState().pageNum = c.pageBefore;
    rig.host.clock = c.clock;
    rig.host.seps.date = c.dateSeparator;
    rig.settings.sortBy = c.sortField;
    rig.writer.printPageHeading(makeTopSearchPath(QStringLiteral("/docs"), QStringLiteral("*.*")));
    // The heading is exactly two lines, and the second one is read by index.
    ASSERT_EQ(rig.device.texts.size(), 2U);
    EXPECT_EQ(rig.device.texts[1].text, QString::fromUtf8(c.expected));
}

QDateTime at(int year, int month, int day, int hour, int minute) {
    return {QDate(year, month, day), QTime(hour, minute)};
}

// Month comes before day, and both are padded to two digits, as are the year and the minutes, but
// not the hour. The twelve-hour clock turns 14:07 into 2:07pm, 0:05 into 12:05am and 12:00 into
// 12:00pm. Without a sort field the line still ends in "Sorted by " with its blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingLineTwoTest,
    ::testing::Values(
        LineTwoCase{"example", 2, at(1997, 3, 5, 14, 7), u'/', SortField::Size,
                    "Page 3      03/05/97  2:07pm      Sorted by Size"},
        LineTwoCase{"first_page_short_name", 0, at(1997, 3, 5, 14, 7), u'/', SortField::ShortName,
                    "Page 1      03/05/97  2:07pm      Sorted by Short Name"},
        LineTwoCase{"just_after_midnight", 0, at(1997, 3, 5, 0, 5), u'/', SortField::LongName,
                    "Page 1      03/05/97  12:05am      Sorted by Long Name"},
        LineTwoCase{"morning", 0, at(1997, 3, 5, 9, 3), u'/', SortField::Extension,
                    "Page 1      03/05/97  9:03am      Sorted by Extension"},
        LineTwoCase{"noon", 0, at(1997, 3, 5, 12, 0), u'/', SortField::DateTime,
                    "Page 1      03/05/97  12:00pm      Sorted by Date/Time"},
        LineTwoCase{"last_minute", 0, at(1997, 3, 5, 23, 59), u'/', SortField::DateTime,
                    "Page 1      03/05/97  11:59pm      Sorted by Date/Time"},
        LineTwoCase{"year_2000", 0, at(2000, 1, 1, 8, 30), u'/', SortField::ShortName,
                    "Page 1      01/01/00  8:30am      Sorted by Short Name"},
        LineTwoCase{"two_digit_page", 9, at(1997, 3, 5, 14, 7), u'/', SortField::Size,
                    "Page 10      03/05/97  2:07pm      Sorted by Size"},
        LineTwoCase{"no_sort_selection", 2, at(1997, 3, 5, 14, 7), u'/', SortField::None,
                    "Page 3      03/05/97  2:07pm      Sorted by "},
        LineTwoCase{"dot_date_separator", 2, at(1997, 3, 5, 14, 7), u'.', SortField::Size,
                    "Page 3      03.05.97  2:07pm      Sorted by Size"}),
    CaseName());

TEST(PageHeading, StandsAtTheMarginsInBoldAndLeavesTheNextLineRegular) {
    HeadingRig rig;
    rig.writer.printPageHeading(makeTopSearchPath(QStringLiteral("/docs"), QStringLiteral("*.*")));
    ASSERT_EQ(rig.device.texts.size(), 2U);
    EXPECT_EQ(rig.device.texts[0], (DrawnText{1, 150, 150, true, "Directory of /docs/*.*"}));
    EXPECT_EQ(rig.device.texts[1].x, 150);
    EXPECT_EQ(rig.device.texts[1].y, 210);
    EXPECT_TRUE(rig.device.texts[1].bold);
    // The heading must switch bold off itself, or the listing lines after it would come out bold.
    EXPECT_FALSE(rig.device.bold);
    EXPECT_EQ(rig.device.transcript.last(), "bold off");
    EXPECT_EQ(rig.pageState().curX, 150);
    // The two heading lines and one empty line put the next text at 150 + 180 = 330.
    EXPECT_EQ(rig.pageState().curY, 150 + 3 * 60);
    EXPECT_EQ(rig.pageState().pageNum, 1);
}

struct MarginCase {
    const char* name;
    int resolution;
    int margin;
};

class HeadingMarginTest : public ::testing::TestWithParam<MarginCase> {};

// Halves go to the even neighbour: 75 / 2 = 37.5 becomes 38, but 125 / 2 = 62.5 becomes 62. Plain
// rounding up would give 63 there. At 600 the half is exact.
TEST_P(HeadingMarginTest, HalfAnInchRoundedHalvesToEven) {
    const auto& c = GetParam();
    HeadingRig rig(c.resolution);
    rig.writer.printPageHeading(makeTopSearchPath(QStringLiteral("/"), QStringLiteral("*.*")));
    EXPECT_EQ(rig.device.texts[0].x, c.margin);
    EXPECT_EQ(rig.device.texts[0].y, c.margin);
    EXPECT_EQ(rig.device.texts[0].text, "Directory of /*.*");
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HeadingMarginTest,
                         ::testing::Values(MarginCase{"at_75", 75, 38},
                                           MarginCase{"at_125", 125, 62},
                                           MarginCase{"at_600", 600, 300}),
                         CaseName());

TEST(PageHeading, EachHeadingTakesTheClockAndSortFieldAfresh) {
    HeadingRig rig;
    const SearchPath path =
        makeTopSearchPath(QStringLiteral("/docs/letters"), QStringLiteral("*.txt"));
    rig.writer.printPageHeading(path);
    // Moves the clock from 2:07pm to 2:08pm, so a time kept from the first heading would show in
    // the second.
    rig.host.clock = rig.host.clock.addSecs(60);
    rig.settings.sortBy = SortField::DateTime;
    rig.writer.printPageHeading(path);
    ASSERT_EQ(rig.device.texts.size(), 4U);
    EXPECT_EQ(rig.device.texts[2].text, "Directory of /docs/letters/*.txt");
    EXPECT_EQ(rig.device.texts[3].text, "Page 2      03/05/97  2:08pm      Sorted by Date/Time");
    // The first heading left the position at 330, so the second has to go back to the margin by
    // itself.
    EXPECT_EQ(rig.device.texts[2].y, 150) << "every heading starts at the top margin";
}

}  // namespace
}  // namespace ostrivel::testing
