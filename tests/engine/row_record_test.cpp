// SPDX-License-Identifier: GPL-3.0-or-later
// The row record: what the scan keeps of each file, read from real trees through the caller's
// thread and through reader processes, checked against what the system itself says.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/fs/directory_calls.h"
#include "engine/fs/file_system.h"
#include "engine/listing/file_row.h"
#include "engine/listing/scan.h"
#include "engine/read_ahead/read_ahead.h"
#include "engine/text/local_time.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

using testing::FakeFileSystem;
using testing::FakeSettings;
using testing::TempTree;

const FileFacts kEveryFact = FileFact::Mode | FileFact::Owner | FileFact::LinkCount |
                             FileFact::Identity | FileFact::BirthTime | FileFact::AccessTime |
                             FileFact::LinkTarget;

void check(int result, const std::string& what) {
    if (result != 0) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    }
}

void setTimes(const TempTree& tree, const std::string& name, timespec written) {
    const timespec times[2] = {{written.tv_sec - 3600, 250}, written};
    check(::utimensat(AT_FDCWD, tree.path(name).c_str(), times, AT_SYMLINK_NOFOLLOW),
          "utimensat " + name);
}

// What the system says of `name`: statx following a link, as the lookup does for a row.
struct statx statusOf(const TempTree& tree, const std::string& name, bool follow) {
    struct statx sx {};
    check(::statx(AT_FDCWD, tree.path(name).c_str(), follow ? 0 : AT_SYMLINK_NOFOLLOW,
                  STATX_BASIC_STATS | STATX_BTIME, &sx),
          "statx " + name);
    return sx;
}

QByteArray linkText(const TempTree& tree, const std::string& name) {
    char bytes[4096];
    const ssize_t got = ::readlink(tree.path(name).c_str(), bytes, sizeof bytes);
    return got < 0 ? QByteArray() : QByteArray(bytes, static_cast<qsizetype>(got));
}

struct RecordCase {
    const char* name;
    std::string entry;  // the raw name the case makes
    std::function<void(TempTree&)> make;
    EntryType type;
    bool link = false;
};

const RecordCase kRecordCases[] = {
    {"regular_file", "plain.txt", [](TempTree& t) { t.file("plain.txt", 1234); },
     EntryType::Regular},
    {"fifo", "pipe", [](TempTree& t) { t.fifo("pipe"); }, EntryType::Fifo},
    {"hard_linked_file", "second",
     [](TempTree& t) {
         t.file("first", 77);
         check(::link(t.path("first").c_str(), t.path("second").c_str()), "link");
     },
     EntryType::Regular},
    {"time_with_a_fraction", "fraction",
     [](TempTree& t) {
         t.file("fraction", 5);
         setTimes(t, "fraction", {1700000000, 123456789});
     },
     EntryType::Regular},
    {"time_before_1970", "old",
     [](TempTree& t) {
         t.file("old", 5);
         setTimes(t, "old", {-1234567890, 999999999});
     },
     EntryType::Regular},
    {"name_not_utf8", "caf\xe9\xff.txt", [](TempTree& t) { t.file("caf\xe9\xff.txt", 3); },
     EntryType::Regular},
    {"link_to_a_file", "link",
     [](TempTree& t) {
         t.file("target.dat", 4096);
         t.symlink("target.dat", "link");
     },
     EntryType::Symlink, true},
    {"dangling_link", "dangling", [](TempTree& t) { t.symlink("no/such/target", "dangling"); },
     EntryType::Symlink, true},
};

// Through the caller's thread, and through reader processes as for a share.
enum class Calls { Direct, ReaderProcesses };

std::unique_ptr<FileSystem> fileSystemFor(Calls calls) {
    return calls == Calls::Direct ? makePosixFileSystem() : makeSharePosixFileSystem(AnswerBound{});
}

class RowRecordTest : public ::testing::TestWithParam<std::tuple<RecordCase, Calls, bool>> {
  protected:
    // The row of `raw` in a scan of the tree, with `wanted` asked for.
    const FileRow* scanFor(FileSystem& fs, const QByteArray& raw, FileFacts wanted) {
        fs.askFor(wanted);
        scanDirectory(fs, makeTopSearchPath(tree_.rootText(), QStringLiteral("*")), settings_,
                      wanted, collator_, store_);
        for (const FileRow& row : store_.rows) {
            if (row.rawName() == raw) {
                return &row;
            }
        }
        return nullptr;
    }

    TempTree tree_;
    FakeSettings settings_;
    Collator collator_ = Collator::forLocale("");
    RowStore store_;
};

TEST_P(RowRecordTest, FactsAgreeWithTheSystem) {
    const auto& [c, calls, askTarget] = GetParam();
    c.make(tree_);
    const auto fs = fileSystemFor(calls);
    const FileFacts wanted = askTarget ? kEveryFact : kEveryFact & ~FileFacts(FileFact::LinkTarget);
    const QByteArray raw = QByteArray::fromStdString(c.entry);
    // A link's size, time and details are its target's where it has one, its own otherwise.
    // Following a link reads it, which moves its access time once (relatime): the link is
    // followed before its own status is taken, as the scan follows it before its status call.
    const bool reaches = c.link && ::access(tree_.path(c.entry).c_str(), F_OK) == 0;
    const struct statx sx = statusOf(tree_, c.entry, reaches);
    const FileRow* row = scanFor(*fs, raw, wanted);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type(), c.type);
    EXPECT_EQ(row->rawName(), raw);
    EXPECT_EQ(row->relativePath("a/b"), "a/b/" + raw);
    EXPECT_EQ(row->relativePath({}), raw);
    EXPECT_TRUE(row->detailsRead());
    EXPECT_EQ(row->sizeBytes(), static_cast<qint64>(sx.stx_size));
    EXPECT_EQ(row->modified(), (FileTime{sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec}));
    // The printed minute and offset are the time zone's for the moment, however far before 1970.
    const auto local = localTimeOf(sx.stx_mtime.tv_sec);
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(row->hasTime());
    EXPECT_EQ(row->localMinutes(), local->minutes);
    EXPECT_EQ(row->utcOffsetMinutes(), local->utcOffsetMinutes);

    const FileDetails* details = row->details();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->mode, sx.stx_mode);
    EXPECT_EQ(details->owner, sx.stx_uid);
    EXPECT_EQ(details->group, sx.stx_gid);
    EXPECT_EQ(details->links, sx.stx_nlink);
    EXPECT_EQ(details->inode, sx.stx_ino);
    EXPECT_EQ(details->device, makedev(sx.stx_dev_major, sx.stx_dev_minor));
    // Reading a link may move its access time on every look (strictatime): the record's lies
    // between the looks before and after the scan's, and is that one where it does not move.
    const struct statx after = statusOf(tree_, c.entry, reaches);
    const auto moment = [](const statx_timestamp& t) { return FileTime{t.tv_sec, t.tv_nsec}; };
    const auto order = [](FileTime t) { return std::pair(t.seconds, t.nanoseconds); };
    EXPECT_LE(order(moment(sx.stx_atime)), order(details->access));
    EXPECT_LE(order(details->access), order(moment(after.stx_atime)));
    // The birth time only where the file system keeps one, as statx's mask says.
    EXPECT_EQ(details->known.testFlag(FileFact::BirthTime), (sx.stx_mask & STATX_BTIME) != 0);
    if ((sx.stx_mask & STATX_BTIME) != 0) {
        EXPECT_EQ(details->birth, (FileTime{sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec}));
    }
    // A link's text only for a link, and only when asked for.
    const bool targetKept = c.link && askTarget;
    EXPECT_EQ(details->known.testFlag(FileFact::LinkTarget), targetKept);
    EXPECT_EQ(details->linkTarget, targetKept ? linkText(tree_, c.entry) : QByteArray());
}

std::string recordCaseName(
    const ::testing::TestParamInfo<std::tuple<RecordCase, Calls, bool>>& info) {
    const auto& [c, calls, askTarget] = info.param;
    return std::string(c.name) + (calls == Calls::Direct ? "_direct" : "_reader_process") +
           (askTarget ? "_target_asked" : "_target_not_asked");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowRecordTest,
    ::testing::Combine(::testing::ValuesIn(kRecordCases),
                       ::testing::Values(Calls::Direct, Calls::ReaderProcesses), ::testing::Bool()),
    recordCaseName);

// The read-ahead, which reads directories on threads of its own, passes the run's wish on to
// the file system it reads through.
TEST(RowRecordReadAhead, ReadAheadPassesTheWantedFactsOn) {
    TempTree tree;
    tree.file("top/file", 3, {}, 0604);
    tree.symlink("file", "top/link");
    tree.file("top/below/deeper", 1);
    const auto posix = makePosixFileSystem();
    ReadAheadFileSystem readAhead(*posix, readAheadBounds(ReaderCount::pool(4)));
    const ReadAheadRun reading(readAhead);
    readAhead.askFor(FileFact::Mode | FileFact::LinkTarget);
    FakeSettings settings;
    const Collator collator = Collator::forLocale("");
    RowStore store;
    scanDirectory(readAhead, makeTopSearchPath(tree.rootText() + "/top", QStringLiteral("*")),
                  settings, FileFact::Mode | FileFact::LinkTarget, collator, store);
    ASSERT_EQ(store.rows.size(), 2U);
    for (const FileRow& row : store.rows) {
        ASSERT_NE(row.details(), nullptr) << row.name().toStdString();
        EXPECT_EQ(row.details()->mode, S_IFREG | 0604U);
        EXPECT_EQ(row.details()->linkTarget, row.name() == "link" ? "file" : "");
    }
}

// A folder gives no row, but its entry carries the same facts to the walk and to any sink.
TEST(RowRecordFolder, FolderEntryCarriesItsFacts) {
    TempTree tree;
    tree.dir("folder", 0750);
    const auto fs = makePosixFileSystem();
    fs->askFor(kEveryFact);
    OpenResult opened =
        fs->open(makeTopSearchPath(tree.rootText(), QStringLiteral("folder")), false);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    DirEntry entry;
    ASSERT_TRUE(opened.enumeration->next(entry));
    EXPECT_EQ(entry.type, EntryType::Directory);
    const FileInfo info = fs->lookup(*opened.enumeration, entry);
    const struct statx sx = statusOf(tree, "folder", false);
    EXPECT_EQ(info.type, EntryType::Directory);
    ASSERT_TRUE(info.details);
    EXPECT_EQ(info.details->mode, sx.stx_mode);
    EXPECT_EQ(info.details->mode & 07777, 0750U);
    EXPECT_EQ(info.details->inode, sx.stx_ino);
    EXPECT_EQ(info.details->links, sx.stx_nlink);
}

// Each fact alone: the record keeps that one and nothing of the others, and a run that asks
// for none keeps no details at all, as a plain printout does.
class RowRecordWantedTest : public ::testing::TestWithParam<FileFact> {};

TEST_P(RowRecordWantedTest, KeepsOnlyWhatWasAskedFor) {
    TempTree tree;
    tree.file("file", 10);
    tree.symlink("file", "link");
    FakeSettings settings;
    const Collator collator = Collator::forLocale("");
    RowStore store;
    const auto fs = makePosixFileSystem();
    const FileFacts wanted(GetParam());
    fs->askFor(wanted);
    scanDirectory(*fs, makeTopSearchPath(tree.rootText(), QStringLiteral("*")), settings, wanted,
                  collator, store);
    ASSERT_EQ(store.rows.size(), 2U);
    for (const FileRow& row : store.rows) {
        const FileDetails* details = row.details();
        // A file has no link text, and some file systems keep no birth time: nothing to keep.
        const bool nothingToKeep = (GetParam() == FileFact::LinkTarget && row.name() == "file") ||
                                   (GetParam() == FileFact::BirthTime &&
                                    (statusOf(tree, "file", true).stx_mask & STATX_BTIME) == 0);
        if (nothingToKeep) {
            EXPECT_EQ(details, nullptr);
            continue;
        }
        ASSERT_NE(details, nullptr) << row.name().toStdString();
        EXPECT_EQ(details->known, wanted);
        const FileDetails blank;
        const auto same = [&](FileFact fact, auto field) {
            if (!wanted.testFlag(fact)) {
                EXPECT_EQ(details->*field, blank.*field) << "kept a fact not asked for";
            }
        };
        same(FileFact::Mode, &FileDetails::mode);
        same(FileFact::Owner, &FileDetails::owner);
        same(FileFact::Owner, &FileDetails::group);
        same(FileFact::LinkCount, &FileDetails::links);
        same(FileFact::Identity, &FileDetails::inode);
        same(FileFact::Identity, &FileDetails::device);
        same(FileFact::BirthTime, &FileDetails::birth);
        same(FileFact::AccessTime, &FileDetails::access);
        same(FileFact::LinkTarget, &FileDetails::linkTarget);
    }
}

INSTANTIATE_TEST_SUITE_P(Facts, RowRecordWantedTest,
                         ::testing::Values(FileFact::Mode, FileFact::Owner, FileFact::LinkCount,
                                           FileFact::Identity, FileFact::BirthTime,
                                           FileFact::AccessTime, FileFact::LinkTarget));

TEST(RowRecordWanted, NoFactAskedKeepsNoDetails) {
    TempTree tree;
    tree.file("file", 10);
    tree.symlink("file", "link");
    FakeSettings settings;
    const Collator collator = Collator::forLocale("");
    RowStore store;
    const auto fs = makePosixFileSystem();
    scanDirectory(*fs, makeTopSearchPath(tree.rootText(), QStringLiteral("*")), settings, {},
                  collator, store);
    ASSERT_EQ(store.rows.size(), 2U);
    for (const FileRow& row : store.rows) {
        EXPECT_EQ(row.details(), nullptr);
    }
}

// A plain listing's record costs no more than the row did before it held more than minutes:
// the facts only some outputs show live in a block of their own.
TEST(RowRecordWanted, PlainRowIsNoBiggerThanBefore) {
    if constexpr (sizeof(void*) == 8) {
        EXPECT_LE(sizeof(FileRow), 88U);
    }
}

// The fake file system's facts reach the record, as far as the run asks for them: the run's
// settings choose, the block tells the file system, the scan keeps.
TEST(RowRecordFake, FactsOfTheFakeReachTheRecord) {
    FakeFileSystem fs;
    FileDetails details;
    details.known = kEveryFact;
    details.mode = 0100640;
    details.owner = 1001;
    details.group = 2002;
    details.links = 3;
    details.inode = 4444;
    details.device = makedev(8, 1);
    details.birth = {-5, 6};
    details.access = {7, 8};
    details.linkTarget = "../elsewhere";
    FakeFileSystem::Entry entry{"LINK.TXT", {}, kArchive, 12, 1000, true};
    entry.mtimeNanoseconds = 999;
    entry.details = details;
    fs.file("/top", entry);

    FakeSettings settings;
    settings.facts = FileFact::Owner | FileFact::LinkTarget | FileFact::BirthTime;
    const Collator collator = Collator::forLocale("");
    RowStore store;
    fs.askFor(settings.wantedFacts());
    scanDirectory(fs, makeTopSearchPath("/top", "*.*"), settings, settings.wantedFacts(), collator,
                  store);
    EXPECT_EQ(fs.asked, settings.facts);
    ASSERT_EQ(store.rows.size(), 1U);
    const FileRow& row = store.rows[0];
    EXPECT_EQ(row.type(), EntryType::Symlink);
    EXPECT_EQ(row.modified(), (FileTime{1000, 999}));
    ASSERT_NE(row.details(), nullptr);
    EXPECT_EQ(row.details()->known, settings.facts);
    EXPECT_EQ(row.details()->owner, 1001U);
    EXPECT_EQ(row.details()->group, 2002U);
    EXPECT_EQ(row.details()->birth, (FileTime{-5, 6}));
    EXPECT_EQ(row.details()->linkTarget, "../elsewhere");
    EXPECT_EQ(row.details()->mode, 0U);
    EXPECT_EQ(row.details()->inode, 0U);
    // A copy of the row is a copy of its facts.
    const FileRow copy = row;
    ASSERT_NE(copy.details(), nullptr);
    EXPECT_NE(copy.details(), row.details());
    EXPECT_EQ(copy.details()->linkTarget, "../elsewhere");
}

}  // namespace
}  // namespace ostrivel
