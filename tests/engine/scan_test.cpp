// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/scan.h"
#include "engine/listing/row_order.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/row_texts.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

using testing::dateKey;
using testing::FakeSettings;
using testing::TempTree;

// Runs the directory scan over real temporary trees, and over a scripted file system for failures
// a tree cannot produce on demand, then checks the rows, counts and status it leaves behind. A
// test builds its tree, calls scan() and reads the shared row store through rowsByName() or
// names(). The store lives as long as the test, so a second scan meets the rows and counts of the
// first, and several tests depend on that. Sort keys are made during the scan, so the sort field
// has to be set before scan() and orderRows() called after it.
class ScanTest : public ::testing::Test {
  protected:
    // Asks for no extra facts and gives no stop check; tests that need either call scanDirectory
    // themselves. The result owns the open enumeration, so a caller that drops it closes the
    // directory at once.
    ScanResult scan(const QString& pattern = QStringLiteral("*.*")) {
        return scanDirectory(*fs_, makeTopSearchPath(tree_.rootText(), pattern), settings_,
                             FileFacts{}, collator_, store_);
    }
    // The rows by name; the test fails if two rows have the same name.
    std::map<QString, const FileRow*> rowsByName() const {
        // The map points into store_.rows, so it must not be used after another scan or any other
        // change to the rows.
        std::map<QString, const FileRow*> rows;
        for (const FileRow& row : store_.rows) {
            // emplace refuses a key that is already there, which is how a second row of the same
            // name shows up as a failure.
            EXPECT_TRUE(rows.emplace(row.name(), &row).second) << row.name().toStdString();
        }
        return rows;
    }
    // In the order of the store: that of the enumeration after a scan, that of the sort after
    // orderRows().
    QStringList names() const {
        QStringList list;
        for (const FileRow& row : store_.rows) {
            list << row.name();
        }
        return list;
    }
    // A row left over from an earlier directory.
    void putEarlierRow() {
        FileRow row;
        row.setNames(QStringLiteral("EARLIER.TXT"));
        // The counts are left alone; a test that watches them sets its own starting values.
        store_.rows.push_back(row);
    }

    TempTree tree_;
    std::unique_ptr<FileSystem> fs_ = makePosixFileSystem();
    FakeSettings settings_;
    LocaleSeparators separators_;
    Collator collator_ = Collator::forLocale("");
    RowStore store_;
};

// Subdirectories match the pattern, so the directory counts as opened and the old row and counts
// are replaced by nothing. Where no entry matches at all, the earlier rows stay instead, as
// NothingFoundLeavesTheEarlierRows checks.
TEST_F(ScanTest, OnlySubdirectoriesEmptiesTheRows) {
    tree_.dir("one");
    tree_.dir("two/deeper");
    putEarlierRow();
    store_.counts = {5, 5};
    const ScanResult result = scan();
    EXPECT_EQ(result.status, OpenStatus::Opened);
    EXPECT_TRUE(store_.rows.empty());
    EXPECT_EQ(store_.counts, (Counts{0, 0}));
}

TEST_F(ScanTest, DirectoriesGiveNoRowsHiddenAndSpecialFilesDo) {
    tree_.dir("folder");
    tree_.dir(".hidden-folder");
    // A link is judged by what it leads to, so one that leads to a folder gives no row either.
    tree_.symlink("folder", "link-to-folder");
    tree_.file(".profile", 10);
    tree_.file("plain.txt", 20);
    // Opening a FIFO that has no writer blocks for ever: this test would hang if the scan did.
    tree_.fifo("pipe");
    scan();
    EXPECT_EQ(names().size(), 3);
    const auto rows = rowsByName();
    ASSERT_TRUE(rows.count(".profile"));
    EXPECT_EQ(rows.at(".profile")->attributes(), quint32{kArchive | kHidden});
    ASSERT_TRUE(rows.count("pipe"));
    EXPECT_EQ(rows.at("pipe")->attributes(), quint32{kSystem});
    EXPECT_EQ(rows.at("pipe")->sizeBytes(), 0);
    // Three files with 10, 20 and 0 bytes; the folders and the link to one add neither to the
    // files nor to the bytes.
    EXPECT_EQ(store_.counts, (Counts{3, 30}));
}

TEST_F(ScanTest, ShortAndLongNames) {
    tree_.file("Annual Report.doc");
    tree_.file("README");
    tree_.file("notes.txt");
    scan();
    const auto rows = rowsByName();
    const FileRow& annual = *rows.at("Annual Report.doc");
    // The blank is dropped, the first six characters that remain are put in capitals, and the
    // number follows: "Annual Report" becomes ANNUAL~1.
    EXPECT_EQ(annual.shortName(), "ANNUAL~1.DOC");
    EXPECT_EQ(annual.longName(), "Annual Report.doc");
    // The extension comes first and the base name after it, so rows with the same extension fall
    // into name order.
    EXPECT_EQ(annual.extensionKey(), ".docAnnual Report");
    // Names that already are 8.3 names, whatever their case, have no alternate name.
    EXPECT_EQ(rows.at("README")->shortName(), "README");
    EXPECT_EQ(rows.at("README")->longName(), "");
    EXPECT_EQ(rows.at("notes.txt")->shortName(), "notes.txt");
    EXPECT_EQ(rows.at("notes.txt")->longName(), "");
}

TEST_F(ScanTest, GeneratedNamesAreUniqueAndAvoidRealOnes) {
    tree_.file("Annual Report.doc");
    tree_.file("Annual Review.doc");
    tree_.file("ANNUAL~1.DOC");
    // A folder gives no row, but its name is still taken, and case does not matter: this one rules
    // out ANNUAL~2.DOC.
    tree_.dir("annual~2.doc");
    scan();
    const auto rows = rowsByName();
    EXPECT_EQ(rows.at("ANNUAL~1.DOC")->longName(), "");
    // Numbered in enumeration order, past the names that exist already.
    const bool reportFirst =
        names().indexOf("Annual Report.doc") < names().indexOf("Annual Review.doc");
    // Numbers 1 and 2 are in use, so the two long names get 3 and 4. Which of them gets 3 depends
    // on the order the file system lists them in, so the test reads that order first.
    EXPECT_EQ(rows.at("Annual Report.doc")->shortName(),
              reportFirst ? "ANNUAL~3.DOC" : "ANNUAL~4.DOC");
    EXPECT_EQ(rows.at("Annual Review.doc")->shortName(),
              reportFirst ? "ANNUAL~4.DOC" : "ANNUAL~3.DOC");
}

TEST_F(ScanTest, SizesAndExactCounts) {
    tree_.file("big", 16777216);
    tree_.file("small", 3);
    tree_.file("empty");
    // One byte more than 10 GiB, well past what 32 bits can hold.
    tree_.file("huge", 10'737'418'241);
    scan();
    const auto rows = rowsByName();
    EXPECT_EQ(rows.at("empty")->sizeBytes(), 0);
    EXPECT_EQ(rows.at("small")->sizeBytes(), 3);
    EXPECT_EQ(rows.at("huge")->sizeBytes(), 10'737'418'241);
    EXPECT_EQ(store_.counts, (Counts{4, 16777216 + 3 + 10'737'418'241}));
    tree_.remove("huge");
    tree_.remove("empty");
    scan();
    // The second scan starts its sum afresh: 16,777,216 + 3. The total is odd and above 2^24,
    // where a single-precision float only has the even numbers, so a sum kept in one would be off.
    EXPECT_EQ(store_.counts.bytes, 16'777'219);
}

// One written time and its two forms. The key has the full year and the 24-hour clock; the text
// has a two-digit year and am or pm, so 2150 shows as "50" and only the key tells the century.
struct DateCase {
    const char* name;
    QDateTime written;
    const char* key;
    const char* text;
};

// ScanTest already derives from ::testing::Test, so only the parameter interface is added here;
// TestWithParam would bring in a second Test base.
class ScanDateTest : public ScanTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(ScanDateTest, KeyAndDisplayText) {
    const DateCase& c = GetParam();
    tree_.file("file", 0, c.written);
    scan();
    ASSERT_EQ(store_.rows.size(), 1U);
    EXPECT_EQ(dateKey(store_.rows[0]), c.key);
    EXPECT_EQ(store_.rows[0].dateText(separators_), c.text);
}

// The first case is written at 14:07:59 and still gives 14:07, as seconds are cut off and not
// rounded. Half past midnight must read 12:30am and five past noon 12:05pm, the two places where a
// 12-hour clock goes wrong most easily.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanDateTest,
    ::testing::Values(
        DateCase{"afternoon", {{1997, 3, 5}, {14, 7, 59}}, "199703051407", "03/05/97  2:07pm"},
        DateCase{
            "half_past_midnight", {{1997, 3, 5}, {0, 30}}, "199703050030", "03/05/97  12:30am"},
        DateCase{"after_noon", {{1997, 3, 5}, {12, 5}}, "199703051205", "03/05/97  12:05pm"},
        DateCase{"year_2000", {{2000, 1, 1}, {9, 0}}, "200001010900", "01/01/00  9:00am"},
        DateCase{"before_1980", {{1975, 12, 31}, {23, 59}}, "197512312359", "12/31/75  11:59pm"},
        DateCase{"before_the_epoch", {{1969, 7, 20}, {20, 17}}, "196907202017", "07/20/69  8:17pm"},
        DateCase{"after_2107", {{2150, 6, 1}, {8, 0}}, "215006010800", "06/01/50  8:00am"}),
    testing::CaseName());

// The record keeps the moment, not its text: the separators are those of the output that shows
// it, as they are for the size.
TEST_F(ScanTest, DateTextUsesTheSeparatorsItIsGiven) {
    tree_.file("file", 0, {{1997, 3, 5}, {14, 7}});
    scan();
    // The first separator is the one for thousands and has no part in a date. Both texts come from
    // the same scanned row, with no scan between them.
    EXPECT_EQ(store_.rows.at(0).dateText({u' ', u'.', u'.'}), "03.05.97  2.07pm");
    EXPECT_EQ(store_.rows.at(0).dateText({}), "03/05/97  2:07pm");
    EXPECT_EQ(dateKey(store_.rows.at(0)), "199703051407");
}

TEST_F(ScanTest, ReadOnlyArchivedFileHas33) {
    // Mode 0444 has no write bit for the owner, which is what makes the file read-only here.
    tree_.file("locked.txt", 1, {}, 0444);
    scan();
    ASSERT_EQ(store_.rows.size(), 1U);
    EXPECT_EQ(store_.rows[0].attributes(), 33U);
}

TEST_F(ScanTest, LinksGiveTheirTargetsOrTheirOwnValues) {
    const QDateTime old({2001, 2, 3}, {4, 5});
    tree_.file("target", 777, old);
    tree_.symlink("target", "link");
    tree_.symlink("missing", "dangling");
    scan();
    const auto rows = rowsByName();
    // The 777 bytes are the target's; the link's own size would be 6, the length of the text
    // "target".
    EXPECT_EQ(rows.at("link")->sizeBytes(), 777);
    EXPECT_EQ(dateKey(*rows.at("link")), "200102030405");
    // With no target to follow, the link's own status counts, and the size of a symbolic link is
    // the length of the path it holds: 7 for "missing". Its time is the moment the test made it,
    // so the next check only asks that there is a date.
    EXPECT_EQ(rows.at("dangling")->sizeBytes(), qint64{sizeof "missing" - 1});
    EXPECT_FALSE(rows.at("dangling")->dateText(separators_).isEmpty());
}

TEST_F(ScanTest, NonUtf8NameIsListedWithItsSize) {
    tree_.file("r\xe9sum\xe9.txt", 4321);
    scan();
    ASSERT_EQ(store_.rows.size(), 1U);
    // Each byte E9 is not valid UTF-8 on its own and becomes one U+FFFD in the shown name.
    EXPECT_EQ(store_.rows[0].name(), QString::fromUtf8("r\xef\xbf\xbdsum\xef\xbf\xbd.txt"));
    // The decoded name no longer names the file on disk, so the right size shows that the lookup
    // went by the raw bytes.
    EXPECT_EQ(store_.rows[0].sizeBytes(), 4321);
    // Each replacement character turns into an underscore, and R_SUM_ fills the six places before
    // the number.
    EXPECT_EQ(store_.rows[0].shortName(), "R_SUM_~1.TXT");
}

TEST_F(ScanTest, PatternSelectsFilesCaseIgnored) {
    tree_.file("a.txt");
    tree_.file("B.TXT");
    tree_.file("c.doc");
    scan(QStringLiteral("*.txt"));
    EXPECT_EQ(store_.rows.size(), 2U);
    EXPECT_EQ(rowsByName().count("c.doc"), 0U);
}

TEST_F(ScanTest, NothingFoundLeavesTheEarlierRows) {
    tree_.file("a.txt", 5);
    putEarlierRow();
    store_.counts = {7, 7};
    for (const QString& pattern : {QStringLiteral("*.none"), QString()}) {
        const ScanResult result = scan(pattern);
        EXPECT_EQ(result.status, OpenStatus::NothingFound);
        EXPECT_FALSE(result.enumeration);
        // The counts are cleared even though the rows are kept, so after a scan that finds nothing
        // the two do not belong together.
        EXPECT_EQ(store_.counts, (Counts{0, 0}));
        ASSERT_EQ(store_.rows.size(), 1U);
        EXPECT_EQ(store_.rows[0].name(), "EARLIER.TXT");
    }
    // A directory that does not exist has a status of its own and carries the system's message for
    // ENOENT; the earlier row survives this too.
    const ScanResult gone =
        scanDirectory(*fs_, makeTopSearchPath(tree_.rootText() + "/gone", "*.*"), settings_,
                      FileFacts{}, collator_, store_);
    EXPECT_EQ(gone.status, OpenStatus::Missing);
    EXPECT_EQ(gone.reason, "No such file or directory");
    EXPECT_EQ(store_.rows.size(), 1U);
}

TEST_F(ScanTest, EnumerationStaysOpenUntilTheResultGoes) {
    tree_.file("a.txt");
    int fd = -1;
    {
        const ScanResult result = scan();
        ASSERT_TRUE(result.enumeration);
        fd = result.enumeration->fd();
        // F_GETFD succeeds on any open descriptor and gives -1 on a closed one, so it tests the
        // descriptor without touching the directory.
        EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    }
    // The result went out of scope with the block. Nothing may open a file between there and here,
    // since the system could hand out the same number again.
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

// Brings about what a real tree cannot show on demand: an unreadable directory and lookups
// that fail.
class ScriptedFileSystem : public FileSystem {
  public:
    OpenStatus status = OpenStatus::Opened;
    QString reason;
    std::vector<std::pair<QString, FileInfo>> files;

    // The path and pattern are ignored, so a test can pass any path. A status other than Opened
    // comes back with its reason and no enumeration.
    OpenResult open(const SearchPath&, bool) override {
        if (status != OpenStatus::Opened) {
            return {status, reason, nullptr};
        }
        // The listing refers to this object's files and does not copy them, so the file system
        // must outlive the scan result that holds the listing. The tests declare it first for that
        // reason.
        return {OpenStatus::Opened, {}, std::make_unique<Listing>(files)};
    }
    // Finds the scripted answer by name, so of two entries with the same name both would get the
    // first one's answer.
    FileInfo lookup(const DirectoryEnumeration&, const DirEntry& entry) override {
        for (const auto& [name, info] : files) {
            if (name == entry.name) {
                return info;
            }
        }
        return {};
    }
    FileSystemKind kindOf(const SearchPath&) override { return FileSystemKind::LocalDisk; }

  private:
    struct Listing : DirectoryEnumeration {
        explicit Listing(const std::vector<std::pair<QString, FileInfo>>& all) : files(all) {}
        bool next(DirEntry& entry) override {
            // The position stays at the end, so further calls keep returning false.
            if (at == files.size()) {
                return false;
            }
            // Clears what an earlier entry may have left, as the caller can pass the same object
            // again and only three fields are set below.
            entry = {};
            entry.name = files[at++].first;
            entry.rawName = entry.name.toUtf8();
            entry.attributes = kArchive;
            return true;
        }
        // No directory stands behind the listing, so there is no descriptor to give.
        int fd() const override { return -1; }
        dev_t device() const override { return 0; }
        ino_t inode() const override { return 0; }
        bool hasRealAlternateNames() const override { return false; }
        const std::vector<std::pair<QString, FileInfo>>& files;
        size_t at = 0;
    };
};

// The reason must pass through the scan unchanged. As with a missing directory, the rows stay and
// the counts are zero.
TEST_F(ScanTest, UnreadableDirectoryKeepsItsReasonAndTheEarlierRows) {
    ScriptedFileSystem scripted;
    scripted.status = OpenStatus::Unreadable;
    scripted.reason = QStringLiteral("Permission denied");
    putEarlierRow();
    const ScanResult result = scanDirectory(scripted, makeTopSearchPath("/x", "*.*"), settings_,
                                            FileFacts{}, collator_, store_);
    EXPECT_EQ(result.status, OpenStatus::Unreadable);
    EXPECT_EQ(result.reason, "Permission denied");
    EXPECT_EQ(store_.rows.size(), 1U);
    EXPECT_EQ(store_.counts, (Counts{0, 0}));
}

TEST_F(ScanTest, VanishedFileGivesNoRowFailedLookupKeepsARowWithoutDetails) {
    ScriptedFileSystem scripted;
    // The failed entries carry sizes and times on purpose: 999 and 5 must not reach the rows or
    // the byte count.
    scripted.files = {{"kept.txt", {FileInfo::Status::Ok, 100, 0, {}}},
                      {"gone.txt", {FileInfo::Status::Vanished, 0, 0, {}}},
                      {"failed.txt", {FileInfo::Status::Failed, 999, 999, "Permission denied"}},
                      {"later.txt", {FileInfo::Status::Failed, 5, 5, "Input/output error"}}};
    const ScanResult result = scanDirectory(scripted, makeTopSearchPath("/x", "*.*"), settings_,
                                            FileFacts{}, collator_, store_);
    EXPECT_EQ(names(), (QStringList{"kept.txt", "failed.txt", "later.txt"}));
    EXPECT_TRUE(store_.rows[0].detailsRead());
    // Rows 1 and 2 are the failed lookups, because the vanished file between them and the first
    // row left no gap.
    for (const std::size_t unread : {1U, 2U}) {
        EXPECT_FALSE(store_.rows[unread].detailsRead());
        EXPECT_EQ(store_.rows[unread].sizeBytes(), 0);
        EXPECT_EQ(store_.rows[unread].dateText(separators_), "?");
        EXPECT_EQ(dateKey(store_.rows[unread]), "");
    }
    // Counted as files, adding no bytes; the first failure's reason stands for them all.
    EXPECT_EQ(store_.counts, (Counts{3, 100}));
    // The vanished file is not among the unread ones: it is gone, not unreadable.
    EXPECT_EQ(result.unread.files, 2);
    EXPECT_EQ(result.unread.reason, "Permission denied");
}

// Once the directory has been read, its generated short names and sort keys are made in passes
// of their own that also ask whether to stop: a cancel that comes then ends the scan as well,
// and the check is asked throughout, so a host can keep answering.
TEST_F(ScanTest, StopCheckIsAskedWhileNamesAndKeysAreMade) {
    for (int i = 0; i < 2000; ++i) {
        // A blank and a four-letter extension keep these names from being 8.3 names, so each needs
        // a generated short name and the naming pass has work to do.
        tree_.file("long file name " + std::to_string(i) + ".text");
    }
    // Integer division: 2000 / 256 gives 7 whole blocks of entries.
    const int whileReading = 2000 / 256;  // the checks of the reading pass alone
    int asked = 0;
    scanDirectory(*fs_, makeTopSearchPath(tree_.rootText(), "*.*"), settings_, FileFacts{},
                  collator_, store_, [&] { return ++asked, false; });
    ASSERT_EQ(store_.rows.size(), 2000U);
    // At least 21 looks in all, three times the 7 of the reading pass, so the later passes must be
    // asking too.
    EXPECT_GE(asked, 3 * whileReading);
    asked = 0;
    const ScanResult stopped =
        scanDirectory(*fs_, makeTopSearchPath(tree_.rootText(), "*.*"), settings_, FileFacts{},
                      collator_, store_, [&] { return ++asked > whileReading; });
    // The first 7 looks say go on and the eighth says stop, so the stop arrives after the reading
    // pass. A count of exactly 8 also shows that the check is not asked again once it has said
    // stop.
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(asked, whileReading + 1);
}

// A store too full for the next row moves its rows into new room; in a big directory that takes
// long enough to freeze a window, so the rows move a slice at a time with looks at the stop
// check between. Every row arrives, in the order of a scan that makes no such looks.
TEST_F(ScanTest, AFullStoreGrowsWithLooksAtTheStopCheckAndKeepsEveryRowInOrder) {
    constexpr int kFiles = 40000;
    for (int i = 0; i < kFiles; ++i) {
        // Sizes run from 0 to 6 and round again, so a row whose size went astray while moving is
        // likely to differ from its neighbour.
        tree_.file("file " + std::to_string(i) + ".dat", i % 7);
    }
    const SearchPath top = makeTopSearchPath(tree_.rootText(), "*.*");
    scanDirectory(*fs_, top, settings_, FileFacts{}, collator_, store_);
    ASSERT_EQ(store_.rows.size(), static_cast<std::size_t>(kFiles));
    // The order to compare with. It holds for the second scan because the directory does not
    // change in between.
    const QStringList plain = names();
    std::vector<qint64> plainSizes;
    for (const FileRow& row : store_.rows) {
        plainSizes.push_back(row.sizeBytes());
    }

    // A fresh store, so that it has to grow from nothing while the first keeps its counts for the
    // last check.
    RowStore grown;
    // Looks made while the store is full and the next row waits for room: only a growth in
    // slices makes them, as a look of the reading pass comes before its entry's row is added.
    int looksWhileFull = 0;
    scanDirectory(*fs_, top, settings_, FileFacts{}, collator_, grown, [&] {
        if (grown.rows.size() >= 32768 && grown.rows.size() == grown.rows.capacity()) {
            ++looksWhileFull;
        }
        return false;
    });
    // A single look could come from one pause around the move; two or more while the store is full
    // mean that the move itself was split.
    EXPECT_GE(looksWhileFull, 2);
    ASSERT_EQ(grown.rows.size(), static_cast<std::size_t>(kFiles));
    for (std::size_t i = 0; i < grown.rows.size(); ++i) {
        ASSERT_EQ(grown.rows[i].name(), plain[static_cast<qsizetype>(i)]) << i;
        ASSERT_EQ(grown.rows[i].sizeBytes(), plainSizes[i]) << i;
    }
    EXPECT_EQ(grown.counts, store_.counts);
}

// A cancel that waits for the next pause ends the scan of a huge directory early; without one
// every file is read.
TEST_F(ScanTest, StopCheckEndsTheScanEarly) {
    for (int i = 0; i < 2000; ++i) {
        tree_.file("f" + std::to_string(i));
    }
    for (const bool stop : {false, true}) {
        int asked = 0;
        const ScanResult result =
            scanDirectory(*fs_, makeTopSearchPath(tree_.rootText(), "*.*"), settings_, FileFacts{},
                          collator_, store_, [&] { return ++asked >= 2 && stop; });
        EXPECT_EQ(result.stopped, stop);
        EXPECT_GT(asked, 1);
        if (stop) {
            EXPECT_GT(store_.rows.size(), 0U);
            // With one look for every 256 entries the second falls near entry 512, well below this
            // bound. The rows read up to then stay in the store.
            EXPECT_LT(store_.rows.size(), 1000U);
        } else {
            EXPECT_EQ(store_.rows.size(), 2000U);
        }
    }
}

TEST_F(ScanTest, SortFieldIsReadForEveryFile) {
    struct CountingSettings : FakeSettings {
        // Mutable because sortField() is const and still has to count its calls.
        mutable int reads = 0;
        SortField sortField() const override {
            ++reads;
            return SortField::DateTime;
        }
    } counting;
    tree_.file("new", 0, {{2020, 1, 1}, {0, 0}});
    tree_.file("old", 0, {{1990, 1, 1}, {0, 0}});
    tree_.file("mid", 0, {{2000, 1, 1}, {0, 0}});
    scanDirectory(*fs_, makeTopSearchPath(tree_.rootText(), "*.*"), counting, FileFacts{},
                  collator_, store_);
    // One read for each of the three files, counted before any sorting.
    EXPECT_EQ(counting.reads, 3);
    // Sorting takes only the store and a direction, so the same scan can be put in either order
    // without reading the directory again.
    orderRows(store_, SortOrder::Ascending);
    EXPECT_EQ(names(), (QStringList{"old", "mid", "new"}));
    orderRows(store_, SortOrder::Descending);
    EXPECT_EQ(names(), (QStringList{"new", "mid", "old"}));
}

TEST_F(ScanTest, NameKeysUseTheShortNameAndTheEmptyLongName) {
    tree_.file("ANNUALS.TXT");
    tree_.file("Annual Report.doc");
    tree_.file("apple pie.txt");
    // Short Name: 'ANNUAL~1.DOC' < 'ANNUALS.TXT' < 'APPLEP~1.TXT', the blank-free short forms.
    settings_.sortBy = SortField::ShortName;
    // Each change of sort field needs a new scan, since orderRows() only uses the keys the last
    // scan made.
    scan();
    orderRows(store_, SortOrder::Ascending);
    // By byte value the tilde comes after the letter S, so a plain byte comparison would put
    // ANNUALS.TXT first.
    EXPECT_EQ(names(), (QStringList{"Annual Report.doc", "ANNUALS.TXT", "apple pie.txt"}));
    // Long Name: the 8.3 name has none and comes first, and last when descending.
    settings_.sortBy = SortField::LongName;
    scan();
    orderRows(store_, SortOrder::Ascending);
    EXPECT_EQ(names(), (QStringList{"ANNUALS.TXT", "Annual Report.doc", "apple pie.txt"}));
    orderRows(store_, SortOrder::Descending);
    EXPECT_EQ(names(), (QStringList{"apple pie.txt", "Annual Report.doc", "ANNUALS.TXT"}));
}

TEST_F(ScanTest, SizeAndExtensionKeysOrderTheScannedRows) {
    tree_.file("a.htm", 100);
    tree_.file("b.html", 9);
    tree_.file("README", 10);
    tree_.file("c.c", 99);
    settings_.sortBy = SortField::Size;
    scan();
    orderRows(store_, SortOrder::Ascending);
    // The sizes 9, 10, 99 and 100 are in numeric order; compared as text, 10 and 100 would come
    // before 9.
    EXPECT_EQ(names(), (QStringList{"b.html", "README", "c.c", "a.htm"}));
    settings_.sortBy = SortField::Extension;
    scan();
    orderRows(store_, SortOrder::Ascending);
    // No extension comes first, then .c, .htm and .html, the shorter of two that begin alike going
    // ahead.
    EXPECT_EQ(names(), (QStringList{"README", "c.c", "a.htm", "b.html"}));
}

}  // namespace
}  // namespace ostrivel
