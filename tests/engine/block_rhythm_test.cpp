// SPDX-License-Identifier: GPL-3.0-or-later
// The directory block's vertical layout: the lines of each path through one block, the styles,
// page breaks, the totals, cancellation and the release of the directory's enumeration.

#include <gtest/gtest.h>

#include "engine/common/errors.h"
#include "tests/engine/engine_rig.h"

namespace ostrivel::testing {
namespace {

constexpr int y0 = EngineRig::kFirstLine;
constexpr int line = EngineRig::kLine;

SearchPath topPath(const QString& pattern = QStringLiteral("*.*")) {
    return makeTopSearchPath(QStringLiteral("/top"), pattern);
}

void addFiles(FakeFileSystem& fs, const std::string& dir, int count, qint64 size = 100) {
    fs.numberedFiles(dir, count, size, march1997());
}

class BlockRhythm : public ::testing::Test {
  protected:
    BlockRhythm() { rig.settings.longName = rig.settings.date = rig.settings.attributes = false; }
    FakeFileSystem fs;
    EngineRig rig{fs};
};

TEST_F(BlockRhythm, RowsThenSubtotalThenAnEmptyLine) {
    addFiles(fs, "/top", 3);
    rig.runState().totals = {10, 1000};

    rig.listDirectory(topPath());

    const std::vector<DrawnText> expected = {
        {1, 150, y0, true, QStringLiteral("/top")},
        {1, 150, y0 + line, false, QStringLiteral("F000.TXT")},
        {1, 150 + 150 + 130 - 30, y0 + line, false, QStringLiteral("100")},
        {1, 150, y0 + 2 * line, false, QStringLiteral("F001.TXT")},
        {1, 150 + 150 + 130 - 30, y0 + 2 * line, false, QStringLiteral("100")},
        {1, 150, y0 + 3 * line, false, QStringLiteral("F002.TXT")},
        {1, 150 + 150 + 130 - 30, y0 + 3 * line, false, QStringLiteral("100")},
        {1, 150, y0 + 4 * line, true, QStringLiteral("3 files;  300 bytes")},
    };
    EXPECT_EQ(rig.device.texts, expected);
    EXPECT_EQ(rig.pageState().curY, y0 + 6 * line);
    EXPECT_FALSE(rig.device.bold);
    EXPECT_EQ(rig.runState().totals, (Counts{13, 1300}));
    EXPECT_EQ(fs.openNow(), 0);
    // One pause before each row and one at the block end.
    EXPECT_EQ(rig.host.pauses, 4);
}

// Freeing a big directory's rows takes long enough to freeze a window: once its subtotal is
// drawn, they go a slice at a time with looks at the host's cancel check between slices, which
// let a window handle its events. A small directory's go at once.
TEST_F(BlockRhythm, ABigDirectorysRowsAreGivenBackWithTurnsForTheHost) {
    const struct {
        int files;
        int fewestTurns;
        int mostTurns;
    } cases[] = {{100, 0, 0}, {40000, 2, 40000 / 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        FakeFileSystem files;
        addFiles(files, "/top", c.files);
        EngineRig big(files);
        big.settings.longName = big.settings.date = big.settings.attributes = false;
        int turnsAfterTheSubtotal = 0;
        const QString subtotal = countText(c.files, u',') + QStringLiteral(" files;  ");
        big.host.onCancelLook = [&] {
            if (!big.device.texts.empty() && big.device.texts.back().text.startsWith(subtotal)) {
                ++turnsAfterTheSubtotal;
            }
        };

        big.listDirectory(topPath());

        ASSERT_FALSE(big.device.texts.empty());
        EXPECT_TRUE(big.device.texts.back().text.startsWith(subtotal))
            << big.device.texts.back().text.toStdString();
        EXPECT_GE(turnsAfterTheSubtotal, c.fewestTurns);
        EXPECT_LE(turnsAfterTheSubtotal, c.mostTurns);
    }
}

TEST_F(BlockRhythm, DirectoriesOnlyGivesTheDirectoryLineAndTheSubtotalInRegularStyle) {
    addFiles(fs, "/top", 3);
    rig.settings.dirsOnly = true;

    rig.listDirectory(topPath());

    const std::vector<DrawnText> expected = {
        {1, 150, y0, false, QStringLiteral("/top")},
        {1, 150, y0 + line, false, QStringLiteral("3 files;  300 bytes")},
    };
    EXPECT_EQ(rig.device.texts, expected);
    EXPECT_EQ(rig.pageState().curY, y0 + 3 * line);
    EXPECT_EQ(rig.runState().totals, (Counts{3, 300}));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(BlockRhythm, NothingMatchingGivesTheSubtotalAloneOneLineDown) {
    addFiles(fs, "/top", 3);

    rig.listDirectory(topPath(QStringLiteral("*.DOC")));

    const std::vector<DrawnText> expected = {
        {1, 150, y0 + line, true, QStringLiteral("0 files;  0 bytes")}};
    EXPECT_EQ(rig.device.texts, expected);
    EXPECT_EQ(rig.pageState().curY, y0 + 3 * line);
    EXPECT_TRUE(rig.unreadable.empty());
}

TEST_F(BlockRhythm, OnlySubdirectoriesGiveTheDirectoryLineAndNoFiles) {
    fs.dir("/top/A");

    rig.listDirectory(topPath());

    EXPECT_EQ(rig.device.strings(),
              (QStringList{QStringLiteral("/top"), QStringLiteral("0 files;  0 bytes")}));
    EXPECT_EQ(rig.device.texts[1].y, y0 + line);
}

TEST_F(BlockRhythm, AnUnreadableDirectoryShowsItsReason) {
    fs.unreadable("/top", QStringLiteral("Permission denied"));

    rig.listDirectory(topPath());

    const std::vector<DrawnText> expected = {
        {1, 150, y0, true, QStringLiteral("/top")},
        {1, 150, y0 + line, false, QStringLiteral("Cannot read this directory: Permission denied")},
        {1, 150, y0 + 2 * line, true, QStringLiteral("0 files;  0 bytes")},
    };
    EXPECT_EQ(rig.device.texts, expected);
    EXPECT_EQ(rig.pageState().curY, y0 + 4 * line);
    ASSERT_EQ(rig.unreadable.size(), 1u);
    EXPECT_EQ(rig.unreadable[0].path, QStringLiteral("/top"));
    EXPECT_EQ(rig.unreadable[0].reason, QStringLiteral("Permission denied"));
}

TEST_F(BlockRhythm, ADirectoryReadOnlyInPartListsWhatItReadAndSaysWhy) {
    addFiles(fs, "/top", 4);
    fs.failsAfter("/top", 4, QStringLiteral("Input/output error"));  // ".", "..", two files

    rig.listDirectory(topPath());

    const std::vector<DrawnText> expected = {
        {1, 150, y0, true, QStringLiteral("/top")},
        {1, 150, y0 + line, false, QStringLiteral("F000.TXT")},
        {1, 150 + 150 + 130 - 30, y0 + line, false, QStringLiteral("100")},
        {1, 150, y0 + 2 * line, false, QStringLiteral("F001.TXT")},
        {1, 150 + 150 + 130 - 30, y0 + 2 * line, false, QStringLiteral("100")},
        {1, 150, y0 + 3 * line, false,
         QStringLiteral("Cannot read the rest of this directory: Input/output error")},
        {1, 150, y0 + 4 * line, true, QStringLiteral("2 files;  200 bytes")},
    };
    EXPECT_EQ(rig.device.texts, expected);
    ASSERT_EQ(rig.unreadable.size(), 1u);
    EXPECT_EQ(rig.unreadable[0].reason, QStringLiteral("Input/output error"));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(BlockRhythm, ADirectoryReadOnlyInPartSaysSoInDirectoriesOnlyModeToo) {
    addFiles(fs, "/top", 4);
    fs.failsAfter("/top", 3, QStringLiteral("Input/output error"));
    rig.settings.dirsOnly = true;

    rig.listDirectory(topPath());

    EXPECT_EQ(
        rig.device.strings(),
        (QStringList{QStringLiteral("/top"),
                     QStringLiteral("Cannot read the rest of this directory: Input/output error"),
                     QStringLiteral("1 files;  100 bytes")}));
}

TEST_F(BlockRhythm, CancelBeforeARowStopsTheRowsAndLeavesOutTheSubtotal) {
    addFiles(fs, "/top", 5);
    rig.runState().totals = {7, 70};
    rig.host.onPause = [this](int pause) {
        if (pause == 3) {
            rig.runState().cancelled = true;
        }
    };

    rig.listDirectory(topPath());

    EXPECT_EQ(rig.device.strings(), (QStringList{QStringLiteral("/top"), QStringLiteral("F000.TXT"),
                                                 QStringLiteral("100"), QStringLiteral("F001.TXT"),
                                                 QStringLiteral("100")}));
    EXPECT_EQ(rig.runState().totals, (Counts{7, 70}));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(BlockRhythm, CancelAtTheBlockEndLeavesOutTheSubtotal) {
    addFiles(fs, "/top", 2);
    rig.host.onPause = [this](int pause) {
        if (pause == 3) {
            rig.runState().cancelled = true;
        }
    };

    rig.listDirectory(topPath());

    EXPECT_EQ(rig.device.strings().size(), 5);
    EXPECT_EQ(rig.runState().totals, Counts{});
}

TEST_F(BlockRhythm, AnErrorWhilePrintingReleasesTheEnumeration) {
    addFiles(fs, "/top", 3);
    rig.device.throwOnTextNumber = 4;

    EXPECT_THROW(rig.listDirectory(topPath()), EngineError);

    EXPECT_EQ(fs.opened, 1);
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(BlockRhythm, DirectoriesOnlyIsReadAgainForTheSubtotalStyle) {
    addFiles(fs, "/top", 2);
    rig.host.onPause = [this](int pause) {
        if (pause == 3) {
            rig.settings.dirsOnly = true;
        }
    };

    rig.listDirectory(topPath());

    const DrawnText& subtotal = rig.device.texts.back();
    EXPECT_EQ(subtotal.text, QStringLiteral("2 files;  200 bytes"));
    EXPECT_FALSE(subtotal.bold);
}

// Page changes. The rig's bottom limit is 10 inches, 3000 pixels; a heading takes the lines at
// 150 and 210 and leaves the next text at 330.

TEST_F(BlockRhythm, RowsContinueOnANewPageUnderAHeadingNamingTheirDirectory) {
    addFiles(fs, "/top/sub", 6);
    // The directory line at 2760: rows at 2820, 2880, 2940, then 3000 breaks.
    rig.pageState().curY = 2760;

    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top/sub"), QStringLiteral("*.*")));

    std::vector<DrawnText> page2 = rig.device.onPage(2);
    ASSERT_GE(page2.size(), 3u);
    EXPECT_EQ(page2[0].text, QStringLiteral("Directory of /top/sub/*.*"));
    EXPECT_EQ(page2[0].y, 150);
    EXPECT_TRUE(page2[1].text.startsWith(u"Page 2"));
    EXPECT_EQ(page2[2].text, QStringLiteral("F003.TXT"));
    EXPECT_EQ(page2[2].y, 330);
    EXPECT_FALSE(page2[2].bold);
    int rowsOnPage1 = 0;
    for (const DrawnText& t : rig.device.onPage(1)) {
        rowsOnPage1 += t.text.startsWith(u"F") ? 1 : 0;
        EXPECT_LT(t.y, EngineRig::kBottom);
    }
    EXPECT_EQ(rowsOnPage1, 3);
    EXPECT_EQ(rig.device.texts.back().text, QStringLiteral("6 files;  600 bytes"));
    EXPECT_EQ(rig.device.texts.back().y, 330 + 3 * line);
}

TEST_F(BlockRhythm, InFourColumnsOnlyTheFirstRowOfALineBreaksThePage) {
    addFiles(fs, "/top", 8);
    rig.settings.columnCount = Columns::Four;
    rig.settings.size = false;
    // The directory line at 2880, the first line of rows at 2940, the second at the limit.
    rig.pageState().curY = 2880;

    rig.listDirectory(topPath());

    std::vector<DrawnText> page2 = rig.device.onPage(2);
    std::vector<int> xs;
    for (const DrawnText& t : page2) {
        if (t.text.startsWith(u"F") && t.y == 330) {
            xs.push_back(t.x);
        }
    }
    EXPECT_EQ(xs, (std::vector<int>{150, 675, 1200, 1725}));
}

TEST_F(BlockRhythm, ADirectoryLineAtTheBottomGoesToTheNextPageWithAHeading) {
    addFiles(fs, "/top", 1);
    rig.pageState().curY = 3000;

    rig.listDirectory(topPath());

    EXPECT_TRUE(rig.device.onPage(1).empty());
    const std::vector<DrawnText> page2 = rig.device.onPage(2);
    ASSERT_EQ(page2.size(), 6u);
    EXPECT_EQ(page2[0].text, QStringLiteral("Directory of /top/*.*"));
    EXPECT_EQ(page2[2].text, QStringLiteral("/top"));
    EXPECT_EQ(page2[2].y, 330);
    EXPECT_TRUE(page2[2].bold);
    EXPECT_EQ(page2[3].y, 330 + line);
}

TEST_F(BlockRhythm, ASubtotalThatWouldReachTheBottomGoesToTheNextPage) {
    addFiles(fs, "/top", 2);
    // Rows at 2880 and 2940 fill the page: the subtotal's line, 3000, is past the limit.
    rig.pageState().curY = 2820;

    rig.listDirectory(topPath());

    const std::vector<DrawnText> page2 = rig.device.onPage(2);
    ASSERT_EQ(page2.size(), 3u);
    EXPECT_EQ(page2[0].text, QStringLiteral("Directory of /top/*.*"));
    EXPECT_EQ(page2[2].text, QStringLiteral("2 files;  200 bytes"));
    EXPECT_EQ(page2[2].y, 330);
    EXPECT_TRUE(page2[2].bold);
    EXPECT_EQ(rig.pageState().curY, 330 + 2 * line);
}

// The reason's line would reach the bottom limit, and the directory line does not end a page:
// both go to the next.
TEST_F(BlockRhythm, AnUnreadableReasonAtTheBottomTakesItsDirectoryLineToTheNextPage) {
    fs.unreadable("/top", QStringLiteral("Input/output error"));
    rig.pageState().curY = 2940;

    rig.listDirectory(topPath());

    EXPECT_TRUE(rig.device.onPage(1).empty());
    const std::vector<DrawnText> page2 = rig.device.onPage(2);
    ASSERT_EQ(page2.size(), 5u);
    EXPECT_EQ(page2[2].text, QStringLiteral("/top"));
    EXPECT_EQ(page2[2].y, 330);
    EXPECT_EQ(page2[3].text, QStringLiteral("Cannot read this directory: Input/output error"));
    EXPECT_EQ(page2[3].y, 330 + line);
    EXPECT_FALSE(page2[3].bold);
    EXPECT_EQ(page2[4].y, 330 + 2 * line);
}

// A directory line with room for itself but not for the line after it goes to the next page
// with that line, wherever the block has rows or none.
TEST_F(BlockRhythm, ADirectoryLineNeverEndsAPage) {
    for (const bool empty : {false, true}) {
        FakeFileSystem tree;
        tree.dir("/top");
        if (!empty) {
            addFiles(tree, "/top", 1);
        }
        EngineRig fresh(tree);
        fresh.pageState().curY = 2940;

        fresh.listDirectory(topPath());

        EXPECT_TRUE(fresh.device.onPage(1).empty()) << empty;
        const std::vector<DrawnText> page2 = fresh.device.onPage(2);
        ASSERT_GE(page2.size(), 4u);
        EXPECT_EQ(page2[2].text, QStringLiteral("/top"));
        EXPECT_EQ(page2[3].y, 330 + line);
    }
}

// /top and folders of 20 characters to `length` characters.
std::string pathOfLength(std::size_t length) {
    std::string path = "/top";
    for (int i = 0; path.size() < length; ++i) {
        path += "/folder-" + std::to_string(100 + i) + "-abcdefgh";
    }
    return path.substr(0, length);
}

// A wrapped line holds 225 characters: a 300-character directory line takes two lines, the first
// ending after the last "/" in reach, and what follows moves down a line.
TEST_F(BlockRhythm, ALongDirectoryLineGoesOnInTheNextLineAndTheRowsFollowIt) {
    const std::string dir = pathOfLength(300);
    addFiles(fs, dir, 1);

    rig.listDirectory(makeTopSearchPath(QString::fromStdString(dir), QStringLiteral("*.*")));

    ASSERT_EQ(rig.device.texts.size(), 5u);
    const DrawnText& first = rig.device.texts[0];
    const DrawnText& second = rig.device.texts[1];
    EXPECT_EQ(first.text + second.text, QString::fromStdString(dir));
    EXPECT_TRUE(first.text.endsWith(u'/'));
    EXPECT_LE(first.text.size(), 225);
    EXPECT_EQ(std::make_tuple(first.x, first.y, first.bold), std::make_tuple(150, y0, true));
    EXPECT_EQ(std::make_tuple(second.x, second.y, second.bold),
              std::make_tuple(150, y0 + line, true));
    EXPECT_EQ(rig.device.texts[2].text, QStringLiteral("F000.TXT"));
    EXPECT_EQ(rig.device.texts[2].y, y0 + 2 * line);
    EXPECT_EQ(rig.device.texts[4].text, QStringLiteral("1 files;  100 bytes"));
    EXPECT_EQ(rig.device.texts[4].y, y0 + 3 * line);
}

// A name too long for a line after a short parent: the line ends after the parent's "/", and the
// name, broken where it must be, starts a line of its own.
TEST_F(BlockRhythm, ADirectoryLineBreaksAfterTheLastSlashInReachHoweverEarly) {
    const std::string dir = "/top/" + std::string(240, 'n');
    addFiles(fs, dir, 1);

    rig.listDirectory(makeTopSearchPath(QString::fromStdString(dir), QStringLiteral("*.*")));

    ASSERT_GE(rig.device.texts.size(), 3u);
    EXPECT_EQ(rig.device.texts[0].text, QStringLiteral("/top/"));
    EXPECT_EQ(rig.device.texts[1].text, QString(225, u'n'));
    EXPECT_EQ(rig.device.texts[2].text, QString(15, u'n'));
    EXPECT_EQ(rig.device.texts[2].y, y0 + 2 * line);
}

// The directory line's second line would stand at the bottom limit: the line is not split, it
// goes whole under the next page's heading, which breaks the same path onto two lines of its own.
TEST_F(BlockRhythm, ALongDirectoryLineAtTheBottomGoesWholeUnderTheNextPagesHeading) {
    const std::string dir = pathOfLength(300);
    addFiles(fs, dir, 1);
    rig.pageState().curY = 2940;

    rig.listDirectory(makeTopSearchPath(QString::fromStdString(dir), QStringLiteral("*.*")));

    EXPECT_TRUE(rig.device.onPage(1).empty());
    const std::vector<DrawnText> page2 = rig.device.onPage(2);
    ASSERT_EQ(page2.size(), 8u);
    EXPECT_EQ(
        page2[0].text + page2[1].text,
        QStringLiteral("Directory of ") + QString::fromStdString(dir) + QStringLiteral("/*.*"));
    EXPECT_EQ(page2[1].y, 150 + line);
    EXPECT_TRUE(page2[2].text.startsWith(u"Page 2 "));
    EXPECT_EQ(page2[2].y, 150 + 2 * line);
    EXPECT_EQ(page2[3].text + page2[4].text, QString::fromStdString(dir));
    EXPECT_EQ(page2[3].y, 150 + 4 * line);
    EXPECT_EQ(page2[4].y, 150 + 5 * line);
    EXPECT_TRUE(page2[4].bold);
    EXPECT_EQ(page2[5].text, QStringLiteral("F000.TXT"));
    EXPECT_EQ(page2[5].y, 150 + 6 * line);
}

// A heading on a sheet far too small for it: the path keeps three lines, its start and, after
// "…", its end; the second line breaks only between words, never inside the sort field's name;
// and what does not fit goes on at the top of the next sheet, whose number counts too.
TEST_F(BlockRhythm, ALongHeadingKeepsThreePathLinesAndWholeWords) {
    rig.device.resolution = 28;
    rig.pageState().pixelsX = rig.pageState().pixelsY = 28;
    rig.pageState().printableWidth = rig.device.printableWidth();
    rig.pageState().printableHeight = rig.device.printableHeight();
    rig.pageState().pageNum = 0;
    // 21 characters to the line of 210 pixels, and five lines 60 apart from 14 to the bottom
    // limit of 280.
    const QString path = QString::fromStdString(pathOfLength(150));
    const QString line1 = QStringLiteral("Directory of ") + path + QStringLiteral("/*.*");

    rig.writer.printPageHeading(makeTopSearchPath(path, QStringLiteral("*.*")));

    QStringList pathLines;
    QStringList words;
    for (const DrawnText& t : rig.device.texts) {
        EXPECT_LT(t.y, 280) << t.text.toStdString();
        EXPECT_LE(t.text.size(), 21) << t.text.toStdString();
        (pathLines.size() < 3 ? pathLines : words) << t.text;
    }
    ASSERT_EQ(pathLines.size(), 3);
    EXPECT_TRUE(line1.startsWith(pathLines[0] + pathLines[1]));
    ASSERT_TRUE(pathLines[2].startsWith(QChar(0x2026)));
    EXPECT_TRUE(line1.endsWith(pathLines[2].mid(1)));
    EXPECT_EQ(words, (QStringList{"Page 1      03/05/97", "2:07pm      Sorted by", "Short Name"}));
    EXPECT_EQ(rig.device.page, 2);
    EXPECT_EQ(rig.pageState().pageNum, 2);
    EXPECT_LT(rig.pageState().curY, 280);
}

}  // namespace
}  // namespace ostrivel::testing
