// SPDX-License-Identifier: GPL-3.0-or-later
// What a listing says about what it could not read or did not find: a subdirectory where nothing
// matches, files whose details cannot be looked up, a directory gone during the walk, and totals
// past what 64 bits hold.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "tests/engine/engine_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

// Expected heights are written as y0 plus a number of lines, so they follow the rig's layout
// constants.
constexpr int y0 = EngineRig::kFirstLine;
constexpr int line = EngineRig::kLine;

// Only the name and size differ between files. The shared date from march1997() is the one that
// rows print as "03/05/97  2:07pm".
void addFile(FakeFileSystem& fs, const std::string& dir, const std::string& name, qint64 size) {
    fs.file(dir, {name, {}, kArchive, size, march1997(), false});
}

// Every directory the run counts as not read has its reason printed on the line after its own
// directory line, and every reason printed is counted.
void expectPrintedReasonsAgreeWithTheCount(const EngineRig& rig) {
    QStringList printed;
    const std::vector<DrawnText>& texts = rig.device.texts;
    // The prefix is common to both kinds of reason, "Cannot read this directory" and "Cannot read
    // the details of", so both are collected.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].text.startsWith(u"Cannot read ")) {
            printed << texts[i].text;
        }
    }
    QStringList counted;
    for (const UnreadableDirectory& u : rig.unreadable) {
        // The reason is matched by the end of the line, since the words before it depend on what
        // could not be read.
        const bool found = std::any_of(texts.begin(), texts.end(), [&u](const DrawnText& t) {
            return t.text.startsWith(u"Cannot read ") && t.text.endsWith(u.reason);
        });
        EXPECT_TRUE(found) << u.path.toStdString() << ": " << u.reason.toStdString();
        counted << u.path;
    }
    // The search above can find one printed line for two directories that share a reason.
    // Comparing the sizes catches that: two counted directories with a single "Permission denied"
    // line give 1 against 2.
    EXPECT_EQ(printed.size(), counted.size()) << printed.join(u'|').toStdString();
}

// The expected list is the complete drawing in order, so a line too many fails the case just as a
// missing one does.
struct NothingMatchesCase {
    const char* name;
    ListingLevel level;
    bool directoriesOnly;
    std::vector<DrawnText> expected;
};

class NothingMatches : public ::testing::TestWithParam<NothingMatchesCase> {};

// Only the chosen directory keeps the bare subtotal; a directory below it names itself.
TEST_P(NothingMatches, ASubdirectoryPrintsItsLineTheChosenOneTheSubtotalAlone) {
    const NothingMatchesCase& c = GetParam();
    FakeFileSystem fs;
    // The only file is a .doc and the pattern below asks for *.txt, so the directory can be read
    // but has no match.
    addFile(fs, "/top/sub", "a.doc", 10);
    EngineRig rig{fs};
    rig.settings.dirsOnly = c.directoriesOnly;

    // The same search path serves every case; the level alone decides whether the directory's own
    // line is printed.
    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top/sub"), QStringLiteral("*.txt")),
                      c.level);

    EXPECT_EQ(rig.device.texts, c.expected);
    EXPECT_EQ(rig.runState().totals, (Counts{0, 0}));
    // Finding no match is not a failure to read, so nothing may be recorded here.
    EXPECT_TRUE(rig.unreadable.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingMatches,
    ::testing::Values(
        NothingMatchesCase{
            "top", ListingLevel::Top, false, {{1, 150, y0 + line, true, "0 files;  0 bytes"}}},
        NothingMatchesCase{"top_directories_only",
                           ListingLevel::Top,
                           true,
                           {{1, 150, y0 + line, false, "0 files;  0 bytes"}}},
        NothingMatchesCase{
            "below",
            ListingLevel::Below,
            false,
            {{1, 150, y0, true, "/top/sub"}, {1, 150, y0 + line, true, "0 files;  0 bytes"}}},
        NothingMatchesCase{
            "below_directories_only",
            ListingLevel::Below,
            true,
            {{1, 150, y0, false, "/top/sub"}, {1, 150, y0 + line, false, "0 files;  0 bytes"}}}),
    CaseName());

class UnreadDetails : public ::testing::Test {
  protected:
    // With long names and attributes off, a row has the short name, size and date. B.TXT and C.TXT
    // fail for different reasons, which shows whose reason the summary line takes.
    UnreadDetails() {
        rig.settings.longName = rig.settings.attributes = false;
        addFile(fs, "/top", "A.TXT", 1000);
        addFile(fs, "/top", "B.TXT", 2000);
        addFile(fs, "/top", "C.TXT", 3000);
        fs.lookupFails("/top", "B.TXT", QStringLiteral("Permission denied"));
        fs.lookupFails("/top", "C.TXT", QStringLiteral("Input/output error"));
    }
    // Members are built in the order they are declared, and rig is built from fs, so fs has to
    // come first.
    FakeFileSystem fs;
    EngineRig rig{fs};
};

TEST_F(UnreadDetails, RowsKeepTheirNamesWithQuestionMarksAndOneLineSaysWhy) {
    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));

    // Short name at 150, the size right-aligned at 150 + 120 + 30 + 130, the date after it.
    const int sizeEnd = 150 + 120 + 30 + 130;
    // The size column ends at 430 and the date starts at 460. Characters are 10 wide here, so
    // "1,000" starts at 430 - 50 = 380 and a lone "?" at 420.
    const int date = sizeEnd + 30;
    // The two failed lookups share one line, which gives the number of files and B.TXT's reason;
    // C.TXT's own reason is not printed. The subtotal still counts all three files, but only
    // A.TXT's 1,000 bytes.
    const std::vector<DrawnText> expected = {
        {1, 150, y0, true, "/top"},
        {1, 150, y0 + line, false, "A.TXT"},
        {1, sizeEnd - 50, y0 + line, false, "1,000"},
        {1, date, y0 + line, false, "03/05/97  2:07pm"},
        {1, 150, y0 + 2 * line, false, "B.TXT"},
        {1, sizeEnd - 10, y0 + 2 * line, false, "?"},
        {1, date, y0 + 2 * line, false, "?"},
        {1, 150, y0 + 3 * line, false, "C.TXT"},
        {1, sizeEnd - 10, y0 + 3 * line, false, "?"},
        {1, date, y0 + 3 * line, false, "?"},
        {1, 150, y0 + 4 * line, false, "Cannot read the details of 2 files: Permission denied"},
        {1, 150, y0 + 5 * line, true, "3 files;  1,000 bytes"},
    };
    EXPECT_EQ(rig.device.texts, expected);
    EXPECT_EQ(rig.runState().totals, (Counts{3, 1000}));
    // Failed lookups are recorded once for their directory, with the number of files, and not once
    // for each file.
    ASSERT_EQ(rig.unreadable.size(), 1U);
    EXPECT_EQ(rig.unreadable[0].path, "/top");
    EXPECT_EQ(rig.unreadable[0].files, 2);
    EXPECT_EQ(rig.unreadable[0].reason, "Permission denied");
}

TEST_F(UnreadDetails, UnknownSizesSortFirstAndDirectoriesOnlyStillSaysWhy) {
    rig.settings.sortBy = SortField::Size;
    rig.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));
    QStringList names;
    for (const DrawnText& t : rig.device.texts) {
        // The ending picks out the file rows and leaves out the directory line, the reason and the
        // subtotal.
        if (t.text.endsWith(u".TXT")) {
            names << t.text;
        }
    }
    // The unknown sizes come before the 1,000 bytes of A.TXT, and between themselves B.TXT and
    // C.TXT stand in name order.
    EXPECT_EQ(names, (QStringList{"B.TXT", "C.TXT", "A.TXT"}));

    // A separate file system and rig keep this listing apart from the one drawn above. Directories
    // only leaves out the file row, but the file is still counted, with 0 bytes, and its failed
    // lookup is still reported.
    FakeFileSystem other;
    addFile(other, "/top", "X.TXT", 5);
    other.lookupFails("/top", "X.TXT", QStringLiteral("Permission denied"));
    EngineRig dirsOnly{other};
    dirsOnly.settings.dirsOnly = true;
    dirsOnly.listDirectory(makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*")));
    EXPECT_EQ(dirsOnly.device.strings(),
              (QStringList{"/top", "Cannot read the details of 1 files: Permission denied",
                           "1 files;  0 bytes"}));
    EXPECT_EQ(dirsOnly.unreadable.size(), 1U);
}

// The walk has read the parent's entries before it opens the subdirectory, so a directory
// removed in between is met as gone.
TEST(GoneDuringTheWalk, IsListedWithItsReasonAndCountedOnce) {
    FakeFileSystem fs;
    fs.dir("/top/A");
    // B stands between two readable siblings, so the listing of C shows that the walk goes on
    // after the failure.
    fs.vanishes("/top/B");
    fs.dir("/top/C");
    EngineRig rig{fs};
    const SearchPath top = makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*"));

    // The first call lists the chosen directory itself and the second goes through the directories
    // below it, so this order puts /top first.
    rig.listDirectory(top);
    rig.walk(top);

    EXPECT_EQ(rig.device.strings(),
              (QStringList{"/top", "0 files;  0 bytes", "/top/A", "0 files;  0 bytes", "/top/B",
                           "Cannot read this directory: No such file or directory",
                           "0 files;  0 bytes", "/top/C", "0 files;  0 bytes"}));
    // The missing directory also prints a subtotal of zero, but it leaves a single record.
    ASSERT_EQ(rig.unreadable.size(), 1U);
    EXPECT_EQ(rig.unreadable[0].path, "/top/B");
    expectPrintedReasonsAgreeWithTheCount(rig);
}

TEST(GoneDuringTheWalk, OnARealTreeRemovedWhileItsSiblingIsListed) {
    TempTree tree;
    for (const char* dir : {"A", "B/inner", "C"}) {
        tree.dir(dir);
    }
    tree.file("A/a.txt", 1);
    tree.file("C/c.txt", 3);
    tree.dir("D");
    // D is a second directory that cannot be read, for a different reason than B, unless the test
    // runs as root.
    ASSERT_EQ(::chmod(tree.path("D").c_str(), 0), 0);
    const std::unique_ptr<FileSystem> fs = makePosixFileSystem();
    EngineRig rig{*fs};
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;
    bool removed = false;
    // The hook runs while the listing is in progress. Once a.txt has been drawn, the walk is
    // inside A: it already knows B from the parent's entries but has not opened it. The flag keeps
    // the removal from being tried again after it has succeeded.
    rig.host.onPause = [&](int) {
        if (!removed && rig.findText(QStringLiteral("a.txt")) != nullptr) {
            // rmdir removes only empty directories, so inner has to go before B, and && keeps that
            // order.
            removed =
                ::rmdir(tree.path("B/inner").c_str()) == 0 && ::rmdir(tree.path("B").c_str()) == 0;
        }
    };
    const SearchPath top = makeTopSearchPath(tree.rootText(), QStringLiteral("*.*"));

    rig.listDirectory(top);
    rig.walk(top);

    // Without the removal B would be listed as an ordinary directory, and the checks below would
    // say nothing about one that is gone.
    ASSERT_TRUE(removed);
    const QStringList strings = rig.device.strings();
    const qsizetype b = strings.indexOf(tree.rootText() + "/B");
    // indexOf gives -1 when the line is missing, so the test stops here before the lookups
    // relative to b.
    ASSERT_GE(b, 0) << strings.join(u'|').toStdString();
    EXPECT_EQ(strings.value(b + 1), "Cannot read this directory: No such file or directory");
    EXPECT_EQ(strings.value(b + 2), "0 files;  0 bytes");
    EXPECT_TRUE(strings.contains(tree.rootText() + "/C"));
    // The two files are a.txt with 1 byte and c.txt with 3; B and D add nothing.
    EXPECT_EQ(rig.runState().totals, (Counts{2, 4}));
    // Root reads D whatever its mode; anyone else cannot.
    ASSERT_EQ(rig.unreadable.size(), ::geteuid() == 0 ? 1U : 2U);
    // The walk meets B before D, so B is the first record whether or not D could be read.
    EXPECT_EQ(rig.unreadable[0].path, tree.rootText() + "/B");
    expectPrintedReasonsAgreeWithTheCount(rig);
    ::chmod(tree.path("D").c_str(), 0755);
}

// The totals of sizes whose sum is past what 64 bits hold; the file system's table can hold such
// sizes, which no real one would make without a file system of its own.
TEST(Totals, SizesPastWhatSixtyFourBitsHoldAreSummedExactly) {
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    FakeFileSystem fs;
    addFile(fs, "/top", "A", kMax);
    addFile(fs, "/top", "B", kMax);
    addFile(fs, "/top", "C", qint64{1} << 62);
    EngineRig rig{fs};
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;
    // The run starts with one file of one byte already counted. This tells the two sums apart: the
    // directory's subtotal must leave it out, while the run's total must include it, giving 4
    // files and a last digit of 9 instead of 8.
    rig.runState().totals = {1, 1};
    const SearchPath top = makeTopSearchPath(QStringLiteral("/top"), QStringLiteral("*.*"));

    rig.listDirectory(top);
    // The total line is printed by its own call after the listing, which is why it is the last
    // text drawn.
    rig.writer.printTotalLine(top, rig.runState().totals);

    const QStringList strings = rig.device.strings();
    // A and B have the same size, so its text must appear on two rows.
    EXPECT_EQ(strings.count(QStringLiteral("9,223,372,036,854,775,807")), 2);
    EXPECT_TRUE(strings.contains(QStringLiteral("4,611,686,018,427,387,904")));
    // 2 × (2^63 − 1) + 2^62 = 2^64 + 2^62 − 2.
    EXPECT_TRUE(strings.contains(QStringLiteral("3 files;  23,058,430,092,136,939,518 bytes")));
    EXPECT_EQ(strings.back(), "Total: 4 files;  23,058,430,092,136,939,519 bytes");
}

// A real file's size past 32 and 40 bits comes through the system's lookup whole: a sparse file
// of a terabyte and a bit, in the tests' temporary folder.
TEST(Totals, ATerabyteFileIsListedAndCountedWithItsSize) {
    // This is 1,099,511,627,776 + 12,345 = 1,099,511,640,121. The low 32 bits of 2^40 are zero, so
    // a size cut to 32 bits would show up as 12,345.
    constexpr qint64 kSize = (qint64{1} << 40) + 12345;
    TempTree tree;
    // Not every file system can hold a file of this size. A failure to create it skips the test,
    // since it says nothing about the listing.
    try {
        tree.file("big.bin", kSize);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "the temporary folder holds no sparse file of " << kSize
                     << " bytes: " << error.what();
    }
    const std::unique_ptr<FileSystem> fs = makePosixFileSystem();
    EngineRig rig{*fs};
    rig.settings.longName = rig.settings.date = rig.settings.attributes = false;
    const SearchPath top = makeTopSearchPath(tree.rootText(), QStringLiteral("*.*"));

    rig.listDirectory(top);

    const QStringList strings = rig.device.strings();
    // The size is checked in the file's row and again in the subtotal, because a size could be
    // shown whole and yet be added up wrongly.
    EXPECT_TRUE(strings.contains(QStringLiteral("1,099,511,640,121")))
        << strings.join(u'|').toStdString();
    EXPECT_TRUE(strings.contains(QStringLiteral("1 files;  1,099,511,640,121 bytes")))
        << strings.join(u'|').toStdString();
}

}  // namespace
}  // namespace ostrivel::testing
