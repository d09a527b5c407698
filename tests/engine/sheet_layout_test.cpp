// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs on sheets of every shape against the rows hardest to fit: whatever the sheet, every
// text stays inside it, no text touches another, and no number, date or path loses a character.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QSizeF>
#include <map>
#include <string>

#include "engine/layout/page_geometry.h"
#include "engine/listing/text_format.h"
#include "tests/engine/engine_rig.h"
#include "tests/engine/listing_run_rig.h"

namespace ostrivel::testing {
namespace {

constexpr int kResolution = 300;
constexpr int kLeft = 150;
constexpr int kTop = 150;

struct Sheet {
    std::string name;
    QPageLayout layout;
    int rowEnd;  // the x no text passes
    int bottom;  // the y that no line's top reaches
};

QPageLayout layoutOf(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                     double marginInches = 0) {
    const QMarginsF margins(marginInches, marginInches, marginInches, marginInches);
    return {QPageSize(size), orientation, margins, QPageLayout::Inch};
}

// At 300 pixels per inch, A4 being 2479 by 3508 pixels, A5 1750 by 2479 and Legal 2550 by
// 4200. A Letter sheet printable to its edges keeps rows of 8 inches, ending at the sheet's edge,
// and the bottom limit at 10 inches; any other sheet, Letter-wide ones among them, ends its rows
// half an inch inside its printable width and its pages an inch above its printable bottom.
const std::vector<Sheet>& sheets() {
    static const std::vector<Sheet> all = {
        {"LetterFullPage", layoutOf(QPageSize::Letter, QPageLayout::Portrait), 2550, 3000},
        {"LetterQuarterInchMargins", layoutOf(QPageSize::Letter, QPageLayout::Portrait, 0.25), 2250,
         2850},
        {"A4", layoutOf(QPageSize::A4, QPageLayout::Portrait), 2329, 3208},
        {"A4Landscape", layoutOf(QPageSize::A4, QPageLayout::Landscape), 3358, 2179},
        {"A5", layoutOf(QPageSize::A5, QPageLayout::Portrait), 1600, 2179},
        {"Legal", layoutOf(QPageSize::Legal, QPageLayout::Portrait), 2400, 3900},
        // Between Letter's width and an inch more than its row.
        {"EightAndThreeQuarterInches",
         QPageLayout(QPageSize(QSizeF(8.75, 11), QPageSize::Inch), QPageLayout::Portrait,
                     QMarginsF()),
         2475, 3000},
    };
    return all;
}

struct Listing {
    std::string name;
    int points;
    Columns columns;
    bool shortName, longName, size, date, attributes;
    bool longPath;  // listed in a directory whose path is 300 characters long
};

const std::vector<Listing>& listings() {
    static const std::vector<Listing> all = {
        {"AllFields12", 12, Columns::One, true, true, true, true, true, false},
        {"AllFields8", 8, Columns::One, true, true, true, true, true, false},
        {"LongNameAndSize12", 12, Columns::One, false, true, true, false, false, false},
        {"TwoColumns8", 8, Columns::Two, true, false, true, true, false, false},
        {"TwoColumns12", 12, Columns::Two, true, false, true, true, false, false},
        {"FourColumns8", 8, Columns::Four, true, false, false, false, false, false},
        {"FourColumns12", 12, Columns::Four, true, false, false, false, false, false},
        {"LongPath10", 10, Columns::One, true, true, true, true, true, true},
    };
    return all;
}

// "/top/" and names of twenty characters to 300 characters in all.
std::string longDirectory() {
    std::string path = "/top";
    for (int i = 0; path.size() < 300; ++i) {
        path += "/folder-" + std::to_string(100 + i) + "-abcdefgh";
    }
    return path.substr(0, 300);
}

// Long names of 259 characters under 8.3 names as wide as the measured short-name field, and
// sizes from one digit to thirteen; dates as wide as the measured field and narrower.
constexpr int kFiles = 200;
const qint64 kSizes[] = {0, 999, 1000, 1234567, 9999999999, 9999999999999};

FakeFileSystem::Entry fileEntry(int i) {
    std::string longName = "File " + std::to_string(i) + " of a listing whose names run long";
    while (longName.size() < 259) {
        longName += " and longer";
    }
    longName.resize(255);
    longName += ".txt";
    const QDateTime late(QDate(1999, 12, 31), QTime(23, 59), QTimeZone::utc());
    return {longName,
            QStringLiteral("MMM%1~1.MMM").arg(i, 3, 10, QChar(u'0')).toStdString(),
            i % 2 == 0 ? kReadOnly | kHidden | kSystem | kArchive : kReadOnly | kArchive,
            kSizes[i % std::size(kSizes)],
            i % 3 == 0 ? march1997() : late.toSecsSinceEpoch(),
            false};
}

// Realistic proportions at 300 pixels per inch: at 10 points a character 25 pixels wide (0.6 of
// the em) and a text 48 high, both growing with the font size.
struct SheetRun : RunRig {
    SheetRun(const Sheet& sheet, const Listing& listing) {
        device.sheet = sheet.layout;
        device.resolution = kResolution;
        device.charWidth = 25;
        device.textHeightPx = 48;
        device.scaleWithFontSize = true;
        settings.points = listing.points;
        settings.columnCount = listing.columns;
        settings.shortName = listing.shortName;
        settings.longName = listing.longName;
        settings.size = listing.size;
        settings.date = listing.date;
        settings.attributes = listing.attributes;
        directory = listing.longPath ? longDirectory() : std::string("/top");
        settings.dir = QString::fromStdString(directory);
        for (int i = 0; i < kFiles; ++i) {
            fileSystem.file(directory, fileEntry(i));
        }
    }
    int width(const DrawnText& t) const {
        return static_cast<int>(t.text.size()) * ((25 * device.fontSize + 5) / 10);
    }
    int height() const { return (48 * device.fontSize + 5) / 10; }

    std::string directory;
};

// Whether the texts drawn, in order, hold a run that together reads `whole`.
bool drawnWhole(const std::vector<DrawnText>& texts, const QString& whole) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QString joined;
        for (std::size_t j = i; j < texts.size() && whole.startsWith(joined + texts[j].text); ++j) {
            joined += texts[j].text;
            if (joined == whole) {
                return true;
            }
        }
    }
    return false;
}

// Whether the first page's heading names `whole`: on three lines at most, all of it, or its
// start and, after "…", its end.
bool headingNames(const std::vector<DrawnText>& texts, const QString& whole) {
    QStringList lines;
    for (const DrawnText& t : texts) {
        if (t.text.startsWith(u"Page ")) {
            break;
        }
        lines << t.text;
    }
    if (lines.size() > 3) {
        return false;
    }
    const QString joined = lines.join(QString());
    const qsizetype ellipsis = joined.indexOf(QChar(0x2026));
    if (ellipsis < 0) {
        return joined == whole;
    }
    return whole.startsWith(joined.left(ellipsis)) && whole.endsWith(joined.mid(ellipsis + 1)) &&
           ellipsis + joined.size() - ellipsis - 1 < whole.size();
}

class SheetLayout : public ::testing::TestWithParam<std::tuple<Sheet, Listing>> {};

TEST_P(SheetLayout, EveryTextStaysInsideWholeAndApart) {
    const auto& [sheet, listing] = GetParam();
    SheetRun run(sheet, listing);

    run.engine.print();

    const std::vector<DrawnText>& texts = run.device.texts;
    const int printableHeight = run.device.printableHeight();
    for (const DrawnText& t : texts) {
        EXPECT_GE(t.x, kLeft) << t.text.toStdString();
        EXPECT_LE(t.x + run.width(t), sheet.rowEnd) << t.text.toStdString();
        EXPECT_GE(t.y, kTop) << t.text.toStdString();
        EXPECT_LT(t.y, sheet.bottom) << t.text.toStdString();
        EXPECT_LE(t.y + run.height(), printableHeight) << t.text.toStdString();
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size() && texts[j].page == texts[i].page; ++j) {
            const DrawnText& a = texts[i];
            const DrawnText& b = texts[j];
            const bool apart = a.x + run.width(a) <= b.x || b.x + run.width(b) <= a.x ||
                               a.y + run.height() <= b.y || b.y + run.height() <= a.y;
            EXPECT_TRUE(apart) << a.text.toStdString() << " and " << b.text.toStdString();
        }
    }

    // Every row's short name, size, date and attributes, whole, once each.
    std::map<QString, int> drawn;
    for (const DrawnText& t : texts) {
        ++drawn[t.text];
    }
    std::map<QString, int> expected;
    for (int i = 0; i < kFiles; ++i) {
        const FakeFileSystem::Entry entry = fileEntry(i);
        if (listing.shortName) {
            ++expected[QString::fromStdString(entry.alternate)];
        }
        if (listing.attributes) {
            ++expected[entry.attributes == (kReadOnly | kArchive) ? QStringLiteral("RA")
                                                                  : QStringLiteral("RHSA")];
        }
        if (listing.size) {
            ++expected[numberText(entry.size, u',')];
        }
        if (listing.date) {
            const QDateTime time = QDateTime::fromSecsSinceEpoch(entry.mtime, QTimeZone::utc());
            ++expected[dateTimeText(time.date(), time.time(), {})];
        }
    }
    for (const auto& [text, count] : expected) {
        EXPECT_EQ(drawn[text], count) << text.toStdString();
    }

    // The heading and the directory line, whole; the subtotal and the total after all rows.
    const QString dir = QString::fromStdString(run.directory);
    EXPECT_TRUE(
        headingNames(texts, QStringLiteral("Directory of ") + dir + QStringLiteral("/*.*")));
    EXPECT_TRUE(drawnWhole(texts, dir));
    const QString counts = QStringLiteral("%1 files;  %2 bytes")
                               .arg(kFiles)
                               .arg(countText(run.runState().totals.bytes, u','));
    EXPECT_EQ(drawn[counts], 1);
    EXPECT_EQ(texts.back().text, QStringLiteral("Total: ") + counts);
    EXPECT_EQ(run.runState().totals.files, kFiles);
}

std::string sheetCaseName(const ::testing::TestParamInfo<std::tuple<Sheet, Listing>>& info) {
    return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetLayout,
                         ::testing::Combine(::testing::ValuesIn(sheets()),
                                            ::testing::ValuesIn(listings())),
                         sheetCaseName);

// Subdirectories of /top with paths from one to several lines long, each with two files: their
// rows take two lines wherever the sheet is too narrow for all their fields.
constexpr int kSubdirectories = 60;

std::string subdirectory(int i) {
    return "/top/sub-" + std::to_string(10 + i) + "-" +
           std::string(static_cast<std::size_t>(i * 37 % 190), 'x');
}

QString firstShortName(int i) {
    return QStringLiteral("D%1A~1.TXT").arg(10 + i);
}

QString secondShortName(int i) {
    return QStringLiteral("D%1B~1.TXT").arg(10 + i);
}

class DirectoryLineAndFirstRow : public ::testing::TestWithParam<std::tuple<Sheet, int>> {};

// Wherever a directory line falls on its page, the whole of its first row stands on that page
// below it: a line too near the foot for both goes to the next page with its row.
TEST_P(DirectoryLineAndFirstRow, StandOnOnePage) {
    const auto& [sheet, points] = GetParam();
    SheetRun run(sheet, Listing{"", points, Columns::One, true, true, true, true, true, false});
    run.settings.includeSub = true;
    for (int i = 0; i < kSubdirectories; ++i) {
        for (const QString& shortName : {firstShortName(i), secondShortName(i)}) {
            FakeFileSystem::Entry entry = fileEntry(i);
            entry.alternate = shortName.toStdString();
            run.fileSystem.file(subdirectory(i), entry);
        }
    }

    run.engine.print();

    const std::vector<DrawnText>& texts = run.device.texts;
    int moved = 0;  // directory lines that a row of two lines follows
    for (int i = 0; i < kSubdirectories; ++i) {
        SCOPED_TRACE(subdirectory(i));
        const QString path = QString::fromStdString(subdirectory(i));
        // The directory line: bold pieces at the left margin that together read the path.
        std::size_t at = 0;
        QString joined;
        for (; at < texts.size() && joined != path; ++at) {
            const DrawnText& t = texts[at];
            joined = t.bold && t.x == kLeft && path.startsWith(joined + t.text) ? joined + t.text
                                                                                : QString();
        }
        ASSERT_EQ(joined, path);
        const DrawnText& lastPiece = texts[at - 1];
        ASSERT_LT(at, texts.size());
        ASSERT_EQ(texts[at].text, firstShortName(i));
        int rowLines = 0;
        // The row's texts, in regular style, up to the next row or a heading.
        for (; at < texts.size() && !texts[at].bold && texts[at].text != secondShortName(i); ++at) {
            EXPECT_EQ(texts[at].page, lastPiece.page) << texts[at].text.toStdString();
            EXPECT_GT(texts[at].y, lastPiece.y) << texts[at].text.toStdString();
            rowLines = std::max(rowLines, (texts[at].y - lastPiece.y) / run.pageState().lineHeight);
        }
        moved += rowLines > 1 ? 1 : 0;
    }
    // Rows of two lines, where the sheet makes them, did follow directory lines.
    if (run.pageState().longNameWidth < 0) {
        EXPECT_GT(moved, 0);
    }
}

std::string directoryCaseName(const ::testing::TestParamInfo<std::tuple<Sheet, int>>& info) {
    return std::get<0>(info.param).name + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Sheets, DirectoryLineAndFirstRow,
                         ::testing::Combine(::testing::ValuesIn(sheets()),
                                            ::testing::Values(8, 10, 12, 14)),
                         directoryCaseName);

// The figures each sheet gives, with the metrics above: the row's room, the long name's room
// with every field at 12 points, the bottom limit, and the columns that two and four asked for
// become at 8 and 12 points.
struct FiguresCase {
    std::string sheet;
    int rowWidth;
    int longNameRoom12;
    int bottom;
    int two8, two12, four8, four12;
};

class SheetFigures : public ::testing::TestWithParam<FiguresCase> {};

int columnsUsed(const Sheet& sheet, Columns asked, int points) {
    Listing listing{"",    points, asked, true, false, asked == Columns::Two, asked == Columns::Two,
                    false, false};
    SheetRun run(sheet, listing);
    run.engine.print();
    // The rows of the first line, whose short names all begin alike.
    int used = 0;
    const DrawnText* first = run.findText(QStringLiteral("MMM"));
    for (const DrawnText& t : run.device.texts) {
        used += t.text.startsWith(u"MMM") && t.page == first->page && t.y == first->y ? 1 : 0;
    }
    return used;
}

TEST_P(SheetFigures, RowRoomBottomLimitAndColumns) {
    const FiguresCase& c = GetParam();
    const auto sheet = std::find_if(sheets().begin(), sheets().end(),
                                    [&c](const Sheet& s) { return s.name == c.sheet; });
    ASSERT_NE(sheet, sheets().end());
    SheetRun run(*sheet, listings().front());
    run.engine.print();
    EXPECT_EQ(rowWidth(run.pageState()), c.rowWidth);
    EXPECT_EQ(run.pageState().longNameWidth, c.longNameRoom12);
    EXPECT_EQ(bottomLimit(run.pageState()), c.bottom);
    EXPECT_EQ(columnsUsed(*sheet, Columns::Two, 8), c.two8);
    EXPECT_EQ(columnsUsed(*sheet, Columns::Two, 12), c.two12);
    EXPECT_EQ(columnsUsed(*sheet, Columns::Four, 8), c.four8);
    EXPECT_EQ(columnsUsed(*sheet, Columns::Four, 12), c.four12);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetFigures,
    // Thirteen-digit sizes are wider than the size field's sample: with a quarter-inch margin
    // two columns of them no longer fit. Legal and A4 pages run longer than Letter's, and a
    // landscape A4 row gives the long name the extra width. A Legal row, like any but full-page
    // Letter's, ends half an inch inside the sheet, not at its edge.
    ::testing::Values(FiguresCase{"LetterFullPage", 2400, 840, 3000, 2, 1, 4, 4},
                      FiguresCase{"LetterQuarterInchMargins", 2100, 540, 2850, 1, 1, 4, 4},
                      FiguresCase{"A4", 2179, 619, 3208, 2, 1, 4, 4},
                      FiguresCase{"A4Landscape", 3208, 1648, 2179, 2, 1, 4, 4},
                      FiguresCase{"A5", 1450, -110, 2179, 1, 1, 2, 1},
                      FiguresCase{"Legal", 2250, 690, 3900, 2, 1, 4, 4},
                      FiguresCase{"EightAndThreeQuarterInches", 2325, 765, 3000, 2, 1, 4, 4}),
    [](const ::testing::TestParamInfo<FiguresCase>& row) { return row.param.sheet; });

// On a Letter sheet printable to its edges the fixed layout stands to the pixel: at 10 points
// S 300, Z 325, D 425, A 100 and G 45 leave the long name 1,070 of the eight inches.
TEST(SheetLayoutOnLetter, RowsStandWhereTheFixedLayoutPutsThem) {
    Listing listing = listings().front();
    listing.points = 10;
    SheetRun run(sheets().front(), listing);
    run.engine.print();
    ASSERT_EQ(run.pageState().longNameWidth, 1070);
    // Lines 58 apart (48 × 1.2): the directory line at 324, row 3 four lines below it. Its size
    // of 1,234,567 has its right edge at 150 + 300 + 1070 + 325 + 2G.
    const int y = 324 + 4 * 58;
    std::vector<std::pair<int, QString>> row;
    for (const DrawnText& t : run.device.texts) {
        if (t.page == 1 && t.y == y) {
            row.emplace_back(t.x, t.text);
        }
    }
    ASSERT_EQ(row.size(), 5U);
    EXPECT_EQ(row[0], std::make_pair(150, QStringLiteral("MMM003~1.MMM")));
    EXPECT_EQ(row[1].first, 495);
    EXPECT_EQ(row[1].second.size(), 1070 / 25);
    EXPECT_EQ(row[2], std::make_pair(1935 - 9 * 25, QStringLiteral("1,234,567")));
    EXPECT_EQ(row[3], std::make_pair(1980, QStringLiteral("03/05/97  2:07pm")));
    EXPECT_EQ(row[4], std::make_pair(2450, QStringLiteral("RA")));
    // Forty-six rows to the first page, the last at 324 + 46 × 58, the next line reaching 3,000.
    EXPECT_EQ(run.device.onPage(1).back().y, 2992);
}

// Only a printable area of Letter's size, to the pixel at any resolution, keeps the fixed row
// of eight inches; every other area, one as wide as Letter's among them, ends its rows half an
// inch inside its width.
TEST(RowWidth, OnlyFullPageLetterKeepsTheFixedRow) {
    struct Case {
        const char* sheet;
        int resolution;
        int printableWidth;
        int printableHeight;
        int rowWidth;
    };
    const Case cases[] = {
        {"Letter at 300", 300, 2550, 3300, 2400},
        {"Letter at 600", 600, 5100, 6600, 4800},
        {"Letter at 75, its width rounded up", 75, 638, 825, 600},
        {"Letter at 75 a pixel narrower", 75, 637, 825, 562},
        {"Letter a pixel wider", 300, 2551, 3300, 2251},
        {"Letter a pixel shorter", 300, 2550, 3299, 2250},
        {"Legal", 300, 2550, 4200, 2250},
        {"Letter turned", 300, 3300, 2550, 3000},
        {"8.75 by 11 inches", 300, 2625, 3300, 2325},
        {"A4", 300, 2480, 3508, 2180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        PageState state;
        state.pixelsX = state.pixelsY = c.resolution;
        state.printableWidth = c.printableWidth;
        state.printableHeight = c.printableHeight;
        EXPECT_EQ(rowWidth(state), c.rowWidth);
    }
}

}  // namespace
}  // namespace ostrivel::testing
