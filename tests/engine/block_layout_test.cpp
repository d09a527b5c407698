// SPDX-License-Identifier: GPL-3.0-or-later
// The directory block's horizontal layout: how many rows stand side by side, where each column
// and field starts, and what each field prints.

#include <gtest/gtest.h>

#include <set>

#include "tests/engine/engine_rig.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

using Entry = FakeFileSystem::Entry;

// A directory /top with `count` files named F000.TXT, F001.TXT, ... of 1 KiB each.
void addFiles(FakeFileSystem& fs, int count) {
    fs.numberedFiles("/top", count, 1024, march1997());
}

// Rows of a block, grouped by line: the x of every row's first field, line by line.
std::vector<std::vector<int>> rowStartsByLine(const EngineRig& rig, const QString& firstField) {
    // Only the directly preceding match is compared, so this relies on the device keeping its
    // texts in drawing order. The prefix has to match one text per row: a second matching field
    // would be counted as another row of the line.
    std::vector<std::vector<int>> lines;
    // No text stands at y -1, so the first match always opens a line and `lines.back()` below has
    // something to refer to.
    int lastY = -1;
    for (const DrawnText& t : rig.device.texts) {
        if (!t.text.startsWith(firstField)) {
            continue;
        }
        if (t.y != lastY) {
            lines.emplace_back();
            lastY = t.y;
        }
        lines.back().push_back(t.x);
    }
    return lines;
}

// The fields asked for and the rows per line they should give. `expected` has to divide 4, the
// number of files the test lists.
struct ColumnsCase {
    std::string name;
    Columns asked;
    bool longName;
    bool size;
    bool date;
    bool attributes;
    int expected;
};

class ColumnsRule : public ::testing::TestWithParam<ColumnsCase> {};

// Four files fill whole lines at one, two or four rows each, so the first line's length and the
// number of lines together settle the layout.
TEST_P(ColumnsRule, DecidesHowManyRowsShareALine) {
    const ColumnsCase& c = GetParam();
    FakeFileSystem fs;
    addFiles(fs, 4);
    EngineRig rig(fs);
    rig.settings.columnCount = c.asked;
    rig.settings.longName = c.longName;
    rig.settings.size = c.size;
    rig.settings.date = c.date;
    rig.settings.attributes = c.attributes;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    const auto lines = rowStartsByLine(rig, QStringLiteral("F0"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(static_cast<int>(lines.front().size()), c.expected);
    // With no line partly filled, 2 rows to a line make 4 / 2 = 2 lines, and 4 rows make one.
    EXPECT_EQ(static_cast<int>(lines.size()), 4 / c.expected);
}

// The short name stays on throughout. Two columns are granted here without the long name and with
// one or two of size, date and attributes; four columns only when the short name stands alone. A
// request that is not granted drops to one column and not to the next smaller number: Four with
// the size gives 1, although Two with the size gives 2.
INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheTable, ColumnsRule,
    ::testing::Values(
        ColumnsCase{"OneAsked", Columns::One, false, false, false, false, 1},
        ColumnsCase{"OneAskedAllFields", Columns::One, true, true, true, true, 1},
        ColumnsCase{"TwoWithLongName", Columns::Two, true, true, false, false, 1},
        ColumnsCase{"TwoWithNoOtherField", Columns::Two, false, false, false, false, 1},
        ColumnsCase{"TwoWithSize", Columns::Two, false, true, false, false, 2},
        ColumnsCase{"TwoWithDateAndAttributes", Columns::Two, false, false, true, true, 2},
        ColumnsCase{"TwoWithAllThree", Columns::Two, false, true, true, true, 1},
        ColumnsCase{"FourWithLongName", Columns::Four, true, false, false, false, 1},
        ColumnsCase{"FourWithShortNameOnly", Columns::Four, false, false, false, false, 4},
        ColumnsCase{"FourWithSize", Columns::Four, false, true, false, false, 1},
        ColumnsCase{"FourWithAllThree", Columns::Four, false, true, true, true, 1}),
    CaseName{});

TEST(BlockColumns, TenRowsInFourColumnsFillLinesOfFourFourAndTwo) {
    FakeFileSystem fs;
    addFiles(fs, 10);
    EngineRig rig(fs);
    rig.settings.columnCount = Columns::Four;
    // With any of these fields on, the four columns asked for above would become one.
    rig.settings.longName = rig.settings.size = rig.settings.date = rig.settings.attributes = false;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    // At 300 pixels to the inch the four starts lie 525 pixels, 1.75 inches, apart, beginning at
    // half an inch. The short last line fills from the left.
    const std::vector<std::vector<int>> expected = {
        {150, 675, 1200, 1725}, {150, 675, 1200, 1725}, {150, 675}};
    EXPECT_EQ(rowStartsByLine(rig, QStringLiteral("F")), expected);
    // The subtotal goes one line below the partly filled last line, at the left margin.
    const DrawnText& subtotal = rig.device.texts.back();
    // 10 files of 1024 bytes each make 10,240.
    EXPECT_EQ(subtotal.text, QStringLiteral("10 files;  10,240 bytes"));
    EXPECT_EQ(subtotal.x, 150);
    // The directory line takes the first line and the rows take three more, the last holding two
    // rows, so the subtotal is four lines below the first.
    EXPECT_EQ(subtotal.y, EngineRig::kFirstLine + 4 * EngineRig::kLine);
}

// `starts` holds the x of each row in the first line, from left to right, for a device of `pixels`
// to the inch.
struct ColumnStartCase {
    std::string name;
    int pixels;
    Columns asked;
    std::vector<int> starts;
};

class ColumnStarts : public ::testing::TestWithParam<ColumnStartCase> {};

// Column starts are whole inches and fractions rounded to the nearest pixel, halves to even.
TEST_P(ColumnStarts, AreRoundedToTheNearestPixel) {
    const ColumnStartCase& c = GetParam();
    FakeFileSystem fs;
    addFiles(fs, 4);
    EngineRig rig(fs);
    // The resolution is changed in the page state after the rig is built, so the column starts
    // have to be worked out from this value during the listing.
    rig.pageState().pixelsX = c.pixels;
    rig.settings.columnCount = c.asked;
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;
    // Two columns need another field beside the short name, while four allow none, so the size is
    // on for one request and off for the other.
    rig.settings.size = c.asked == Columns::Two;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    EXPECT_EQ(rowStartsByLine(rig, QStringLiteral("F0")).front(), c.starts);
}

// In inches the starts are 0.5 and 4.25 for two columns, and 0.5, 2.25, 4 and 5.75 for four. The
// two odd resolutions tell halves to even from halves up: 150.5 goes down to 150, but 151.5 goes
// up to 152.
INSTANTIATE_TEST_SUITE_P(
    HalfAndQuarterInches, ColumnStarts,
    ::testing::Values(ColumnStartCase{"TwoAt300", 300, Columns::Two, {150, 1275}},
                      ColumnStartCase{"FourAt300", 300, Columns::Four, {150, 675, 1200, 1725}},
                      // 150.5 and 1279.25
                      ColumnStartCase{"TwoAt301HalfGoesToEven", 301, Columns::Two, {150, 1279}},
                      // 151.5, 681.75, 1212, 1742.25
                      ColumnStartCase{
                          "FourAt303HalfGoesToEven", 303, Columns::Four, {152, 682, 1212, 1742}}),
    CaseName{});

// The worked example: one column, every field, at L = 150 with S 120, N 200, Z 130, D 170, G 30.
TEST(BlockRow, FieldsStandWhereTheirWidthsPutThem) {
    FakeFileSystem fs;
    fs.file("/top",
            {"Read me first.txt", "README.TXT", kReadOnly | kArchive, 1234567, march1997(), false});
    EngineRig rig(fs);

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    const int y = EngineRig::kFirstLine + EngineRig::kLine;
    // Each text is page, x, y, bold and string. With gaps of 30, the long name starts at 150 + 120
    // + 30 = 300 and the size field at 300 + 200 + 30 = 530, ending at 660. The size is set
    // against that right edge: nine characters of 10 pixels put it at 570. The date follows at 660
    // + 30 = 690 and the letters at 690 + 170 + 30 = 890.
    const std::vector<DrawnText> expected = {
        {1, 150, 330, true, QStringLiteral("/top")},
        {1, 150, y, false, QStringLiteral("README.TXT")},
        {1, 300, y, false, QStringLiteral("Read me first.txt")},
        {1, 660 - 90, y, false, QStringLiteral("1,234,567")},
        {1, 690, y, false, QStringLiteral("03/05/97  2:07pm")},
        {1, 890, y, false, QStringLiteral("RA")},
        {1, 150, y + 60, true, QStringLiteral("1 files;  1,234,567 bytes")},
    };
    EXPECT_EQ(rig.device.texts, expected);
}

TEST(BlockRow, SecondOfTwoColumnsRunsShortNameSizeAndDate) {
    FakeFileSystem fs;
    fs.file("/top", {"A.TXT", {}, kArchive, 5, march1997(), false});
    fs.file("/top", {"B.TXT", {}, kArchive, 0, march1997(), false});
    EngineRig rig(fs);
    rig.settings.columnCount = Columns::Two;
    rig.settings.longName = rig.settings.attributes = false;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    const int y = EngineRig::kFirstLine + EngineRig::kLine;
    // One directory line, three fields for each of two files and the subtotal make eight. The
    // second row is therefore texts 4 to 6, and the check keeps the iterators below within the
    // list.
    ASSERT_EQ(rig.device.texts.size(), 8u);
    const std::vector<DrawnText> row = {rig.device.texts.begin() + 4, rig.device.texts.begin() + 7};
    // Offsets count from the second column's start, 1275: 120 for the short name and a gap of 30
    // lead to the size field, and its 130 and another gap lead to the date. Both rows share y, one
    // line below the directory line.
    const std::vector<DrawnText> expected = {
        {1, 1275, y, false, QStringLiteral("B.TXT")},
        // 0 has its right edge at the end of the size field too.
        {1, 1275 + 150 + 130 - 10, y, false, QStringLiteral("0")},
        {1, 1275 + 150 + 160, y, false, QStringLiteral("03/05/97  2:07pm")},
    };
    EXPECT_EQ(row, expected);
}

struct LongNameCase {
    std::string name;
    int width;
    std::string longName;
    QString printed;  // empty: nothing drawn
};

class LongNameCut : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongNameCut, CutsFromTheEndUntilItFits) {
    const LongNameCase& c = GetParam();
    FakeFileSystem fs;
    fs.file("/top", {c.longName, c.longName.empty() ? "" : "LONGNA~1.TXT", kArchive, 1, march1997(),
                     false});
    EngineRig rig(fs);
    // The width is set directly in the page state, which lets a case ask for zero or a negative
    // one.
    rig.pageState().longNameWidth = c.width;
    rig.settings.size = rig.settings.attributes = false;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    // Short name, then the long name when anything of it is left, then the date.
    const std::vector<DrawnText> row = rig.textsFrom(1);
    QStringList drawn;
    for (const DrawnText& t : row) {
        drawn << t.text;
    }
    const QString date = QStringLiteral("03/05/97  2:07pm");
    // When nothing of the long name is left, no text is drawn at all, not even an empty one, so
    // the date comes straight after the short name.
    const QStringList expected = c.printed.isEmpty()
                                     ? QStringList{QStringLiteral("LONGNA~1.TXT"), date}
                                     : QStringList{QStringLiteral("LONGNA~1.TXT"), c.printed, date};
    // The subtotal follows the row in `drawn`, so only as many texts as expected are compared.
    EXPECT_EQ(drawn.mid(0, expected.size()), expected);
    // The date starts after the full long-name width, whatever was printed; a long name with no
    // room at all takes no gap either.
    const auto dateText = std::find_if(row.begin(), row.end(),
                                       [&date](const DrawnText& t) { return t.text == date; });
    ASSERT_NE(dateText, row.end());
    // A width of 55 puts the date at 300 + 55 + 30 = 385, though "Read " covers just 50 pixels.
    // Zero still keeps its gap and gives 330; a negative width drops both and gives 300.
    EXPECT_EQ(dateText->x, 150 + 120 + 30 + (c.width >= 0 ? c.width + 30 : 0));
}

// Characters are 10 pixels wide, so the 17 of "Read me first.txt" need exactly 170. At 160 one
// character goes; at 55 five remain, and the space at the end is kept.
INSTANTIATE_TEST_SUITE_P(
    Widths, LongNameCut,
    ::testing::Values(
        LongNameCase{"FitsWhole", 200, "Read me first.txt", QStringLiteral("Read me first.txt")},
        LongNameCase{"ExactlyTheWidth", 170, "Read me first.txt",
                     QStringLiteral("Read me first.txt")},
        LongNameCase{"OneCharacterTooWide", 160, "Read me first.txt",
                     QStringLiteral("Read me first.tx")},
        LongNameCase{"CutToFive", 55, "Read me first.txt", QStringLiteral("Read ")},
        LongNameCase{"ZeroWidthPrintsNothing", 0, "Read me first.txt", QString()},
        LongNameCase{"NegativeWidthPrintsNothing", -40, "Read me first.txt", QString()}),
    CaseName{});

struct AttributeCase {
    std::string name;
    quint32 bits;
    QString letters;
};

class AttributeLetters : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeLetters, ComeFromReadOnlyHiddenSystemAndArchive) {
    const AttributeCase& c = GetParam();
    FakeFileSystem fs;
    fs.file("/top", {"F.TXT", {}, c.bits, 1, march1997(), false});
    EngineRig rig(fs);
    rig.settings.longName = rig.settings.size = rig.settings.date = false;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    // Directory line, short name, the letters if any, the subtotal.
    QStringList drawn = rig.device.strings();
    QStringList expected = {QStringLiteral("/top"), QStringLiteral("F.TXT")};
    if (!c.letters.isEmpty()) {
        expected << c.letters;
        // With the long name, size and date off, the letters stand one gap after the short name,
        // at 300.
        EXPECT_EQ(rig.device.texts[2].x, 150 + 120 + 30);
    }
    expected << QStringLiteral("1 files;  1 bytes");
    EXPECT_EQ(drawn, expected);
}

// The values are sums of bits: 33 is 1 + 32, 7 is 1 + 2 + 4, 39 is 7 + 32 and 2080 is 2048 + 32.
// Bits without a letter add nothing, so 128 alone draws no attribute text, and the letters keep
// the order R, H, S, A.
INSTANTIATE_TEST_SUITE_P(Bits, AttributeLetters,
                         ::testing::Values(AttributeCase{"ReadOnlyArchive", 33, "RA"},
                                           AttributeCase{"ReadOnlyHiddenSystem", 7, "RHS"},
                                           AttributeCase{"AllFour", 39, "RHSA"},
                                           AttributeCase{"NoListedBit", 128, ""},
                                           AttributeCase{"ArchiveAndCompressed", 2080, "A"}),
                         CaseName{});

TEST(BlockRow, FieldsAreReadAfreshForEveryRow) {
    FakeFileSystem fs;
    fs.file("/top", {"A.TXT", {}, kArchive, 1, march1997(), false});
    fs.file("/top", {"B.TXT", {}, kArchive, 2, march1997(), false});
    EngineRig rig(fs);
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;
    // The second pause comes before the second row.
    rig.host.onPause = [&rig](int pause) {
        // The change comes after A.TXT is drawn and before B.TXT, so a layout worked out once for
        // the whole block would still print the second name.
        if (pause == 2) {
            rig.settings.shortName = false;
        }
    };

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    // The second row is its size alone, yet the file still counts in the subtotal: 1 + 2 = 3
    // bytes.
    const QStringList expected = {QStringLiteral("/top"), QStringLiteral("A.TXT"),
                                  QStringLiteral("1"), QStringLiteral("2"),
                                  QStringLiteral("2 files;  3 bytes")};
    EXPECT_EQ(rig.device.strings(), expected);
    // Without the short name the size field starts at the column start.
    EXPECT_EQ(rig.device.texts[3].x, 150 + 130 - 10);
}

TEST(BlockRow, NumbersUseTheLocaleThousandsSeparator) {
    FakeFileSystem fs;
    fs.file("/top", {"A.TXT", {}, kArchive, 1234567, march1997(), false});
    EngineRig rig(fs);
    // The separator belongs to the host, and one change has to reach both the size field and the
    // subtotal.
    rig.host.seps.thousands = u'.';
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    EXPECT_EQ(rig.device.texts[2].text, QStringLiteral("1.234.567"));
    EXPECT_EQ(rig.device.texts[3].text, QStringLiteral("1 files;  1.234.567 bytes"));
}

}  // namespace
}  // namespace ostrivel::testing
