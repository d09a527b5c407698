// SPDX-License-Identifier: GPL-3.0-or-later
// The subdirectory walk over a table of directories: order, what is entered, progress, pauses,
// cancellation, loops and the release of every level's enumeration.

#include <gtest/gtest.h>

#include "engine/common/errors.h"
#include "tests/engine/engine_rig.h"

namespace ostrivel::testing {
namespace {

class Walk : public ::testing::Test {
  protected:
    Walk() { rig.settings.longName = rig.settings.date = rig.settings.attributes = false; }

    void file(const std::string& dir, const std::string& name, qint64 size = 10) {
        fs.file(dir, {name, {}, kArchive, size, march1997(), false});
    }
    // What the print run does: the chosen directory's block, then the walk below it.
    void run(const QString& dir = QStringLiteral("/top"),
             const QString& pattern = QStringLiteral("*.*")) {
        const SearchPath top = makeTopSearchPath(dir, pattern);
        rig.listDirectory(top);
        rig.walk(top);
    }

    FakeFileSystem fs;
    EngineRig rig{fs};
};

TEST_F(Walk, ListsDepthFirstEachDirectoryBeforeWhatIsBelowIt) {
    fs.dir("/top/A/X");
    fs.dir("/top/A/Y");
    fs.dir("/top/B");
    file("/top/A/X", "x.txt");

    run();

    EXPECT_EQ(rig.directoryLines(),
              (QStringList{"/top", "/top/A", "/top/A/X", "/top/A/Y", "/top/B"}));
    EXPECT_EQ(fs.openNow(), 0);
    // One walk level per directory is open at most, plus the listing in hand and the
    // subdirectory about to be entered.
    EXPECT_LE(fs.mostOpenAtOnce, 5);
}

class WalkOrder : public Walk, public ::testing::WithParamInterface<SortField> {};

// Hash order on ext4 puts "2021" before "2019" and "b" before "a": the walk sorts by name, case
// ignored, blank before "." before digits before letters, whatever field sorts the rows and in
// whichever direction.
TEST_P(WalkOrder, SiblingsComeInNameOrderWhateverTheSortFieldOfTheRows) {
    for (const char* name : {"b", "2021", "C", "a b", "a", "2019", "a.b", "B", "A1"}) {
        fs.dir(std::string("/top/") + name + "/inner");
    }
    rig.settings.sortBy = GetParam();
    rig.settings.order = SortOrder::Descending;

    run();

    QStringList expected = {"/top"};
    // Equal under the collation, "B" and "b" keep their byte order.
    for (const char* name : {"2019", "2021", "a", "a b", "a.b", "A1", "B", "b", "C"}) {
        expected << QStringLiteral("/top/") + name << QStringLiteral("/top/") + name + "/inner";
    }
    EXPECT_EQ(rig.directoryLines(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, WalkOrder,
                         ::testing::Values(SortField::ShortName, SortField::LongName,
                                           SortField::Extension, SortField::Size,
                                           SortField::DateTime));

TEST_F(Walk, DotNamesAreNeitherListedNorWalked) {
    fs.dir("/top/.cache/deep");
    file("/top/.cache", "blob");
    fs.dir("/top/A");

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A"}));
    EXPECT_FALSE(fs.openLog.join(u'|').contains(u".cache"));
}

TEST_F(Walk, LinksToDirectoriesAreNotWalked) {
    fs.dir("/top/A");
    fs.file("/top", {"link", {}, kDirectory, 0, 0, true});

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A"}));
}

TEST_F(Walk, ThePatternChoosesTheFilesAtEveryLevelAndEveryDirectoryIsWalked) {
    file("/top", "a.TXT");
    file("/top", "a.doc");
    file("/top/LETTERS", "b.txt");
    file("/top/LETTERS", "b.doc");
    file("/top/LETTERS/OLD", "c.doc");

    run(QStringLiteral("/top"), QStringLiteral("*.TXT"));

    EXPECT_EQ(rig.device.strings(),
              (QStringList{"/top", "a.TXT", "10", "1 files;  10 bytes",  //
                           "/top/LETTERS", "b.txt", "10", "1 files;  10 bytes",
                           // Nothing in OLD matches: it says so under its own line.
                           "/top/LETTERS/OLD", "0 files;  0 bytes"}));
    EXPECT_TRUE(fs.openLog.contains(QStringLiteral("walk /top/LETTERS/OLD")));
    // Every subdirectory's SearchPath carries the user's pattern.
    EXPECT_EQ(rig.host.panels[0], QStringLiteral("Processing directory /top/LETTERS/*.TXT"));
}

TEST_F(Walk, ProgressNamesTheLevelBeingWalkedAndRepaintsAtOnce) {
    fs.dir("/top/DOCS/LETTERS");
    fs.dir("/top/DOCS/EMPTY");

    run();

    const QStringList expected = {
        "0:Processing directory /top/*.*",      "refresh",
        "0:Processing directory /top/DOCS/*.*", "refresh",
        "0:Processing directory /top/DOCS/*.*", "refresh",
    };
    EXPECT_EQ(rig.host.statusLog, expected);
}

TEST_F(Walk, PausesOnceBeforeEveryEntry) {
    file("/top", "a.txt");
    file("/top", "b.txt");
    fs.dir("/top/A");

    const SearchPath top = makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*"));
    rig.walk(top);

    // /top: ".", "..", a.txt, b.txt, A; the block of /top/A: its end; /top/A: "." and "..".
    EXPECT_EQ(rig.host.pauses, 5 + 1 + 2);
}

TEST_F(Walk, AnEmptySubdirectoryIsListedWithNoFiles) {
    fs.dir("/top/EMPTY");
    file("/top", "a.txt");

    run();

    EXPECT_EQ(rig.device.strings().mid(4), (QStringList{"/top/EMPTY", "0 files;  0 bytes"}));
}

TEST_F(Walk, AnUnreadableSubdirectoryIsReportedAndItsSiblingsStillListed) {
    fs.dir("/top/A");
    fs.unreadable("/top/LOCKED", QStringLiteral("Permission denied"));
    fs.dir("/top/LOCKED/inner");
    fs.dir("/top/Z");

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A", "/top/LOCKED", "/top/Z"}));
    EXPECT_TRUE(rig.device.strings().contains(
        QStringLiteral("Cannot read this directory: Permission denied")));
    ASSERT_EQ(rig.unreadable.size(), 1u);
    EXPECT_EQ(rig.unreadable[0].path, QStringLiteral("/top/LOCKED"));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(Walk, AWalkLevelWhoseReadingFailsPartWayIsCountedAndTheWalkGoesOn) {
    fs.dir("/top/A/X");
    fs.dir("/top/A/Y");
    fs.dir("/top/B");
    for (const char* dir : {"/top", "/top/A", "/top/A/X", "/top/A/Y", "/top/B"}) {
        file(dir, "f.txt");
    }
    // The walk's reading of A stops after ".", ".." and X; the listing of A, which asks for the
    // one .txt file, is not hit.
    fs.failsAfter("/top/A", 3, QStringLiteral("Input/output error"));

    run(QStringLiteral("/top"), QStringLiteral("*.txt"));

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A", "/top/A/X", "/top/B"}));
    ASSERT_EQ(rig.unreadable.size(), 1u);
    EXPECT_EQ(rig.unreadable[0].path, QStringLiteral("/top/A"));
    EXPECT_EQ(rig.unreadable[0].reason, QStringLiteral("Input/output error"));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(Walk, ADirectoryWhoseListingAndWalkBothFailIsCountedOnce) {
    fs.dir("/top/A/X");
    fs.dir("/top/A/Y");
    fs.failsAfter("/top/A", 3, QStringLiteral("Input/output error"));

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A", "/top/A/X"}));
    EXPECT_EQ(rig.unreadable.size(), 1u);
}

TEST_F(Walk, NeverEntersADirectoryAlreadyOnItsPath) {
    fs.dir("/top/A/B");
    fs.loop("/top/A/B/again", "/top/A");
    fs.loop("/top/A/self", "/top/A");
    fs.dir("/top/C");

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A", "/top/A/B", "/top/C"}));
    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(Walk, CancelWhileADeepDirectoryPrintsStopsTheWholeWalk) {
    fs.dir("/top/A/B/C");
    for (int i = 0; i < 5; ++i) {
        file("/top/A/B/C", "f" + std::to_string(i) + ".txt");
    }
    fs.dir("/top/A/B/D");
    fs.dir("/top/A/E");
    fs.dir("/top/F");
    rig.host.onPause = [this](int) {
        if (rig.device.strings().contains(QStringLiteral("f1.txt"))) {
            rig.runState().cancelled = true;
        }
    };

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{"/top", "/top/A", "/top/A/B", "/top/A/B/C"}));
    EXPECT_FALSE(rig.device.strings().contains(QStringLiteral("f2.txt")));
    EXPECT_FALSE(rig.device.strings().contains(QStringLiteral("5 files;  50 bytes")));
    EXPECT_EQ(fs.openNow(), 0);
    EXPECT_GE(fs.opened, 7);
}

TEST_F(Walk, AnErrorInADeepListingReleasesEveryLevel) {
    fs.dir("/top/A/B/C");
    file("/top/A/B/C", "f.txt");
    fs.dir("/top/D");
    // The blocks of /top, /top/A and /top/A/B, the line of /top/A/B/C, then its first row.
    rig.device.throwOnTextNumber = 8;

    EXPECT_THROW(run(), EngineError);

    EXPECT_EQ(fs.openNow(), 0);
}

TEST_F(Walk, DirectoriesOnlyOverManyPagesKeepsEveryLineOnItsSheet) {
    for (int i = 0; i < 120; ++i) {
        fs.dir("/top/D" + std::to_string(1000 + i));
    }
    rig.settings.dirsOnly = true;

    run();

    EXPECT_EQ(rig.directoryLines().size(), 0);  // regular style in this mode
    int lines = 0;
    for (const DrawnText& t : rig.device.texts) {
        EXPECT_LT(t.y, EngineRig::kBottom) << t.text.toStdString();
        EXPECT_GE(t.y, 0);
        lines += t.text.startsWith(u"/top") ? 1 : 0;
    }
    EXPECT_EQ(lines, 121);
    // 44 lines of a block fit below a heading, so 121 blocks of three lines take 9 pages.
    EXPECT_GE(rig.device.page, 8);
    for (int page = 2; page <= rig.device.page; ++page) {
        const std::vector<DrawnText> texts = rig.device.onPage(page);
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(texts.front().text.startsWith(u"Directory of /top/")) << page;
        EXPECT_EQ(texts.front().y, 150);
    }
}

}  // namespace
}  // namespace ostrivel::testing
