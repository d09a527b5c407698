// SPDX-License-Identifier: GPL-3.0-or-later
// Reading ahead on a pool of threads: the run on many threads draws exactly what the run on one
// draws, and a cancel at any moment leaves no directory open and nothing printed.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/read_ahead/read_ahead.h"
#include "tests/engine/rig_base.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_settings.h"
#include "tests/support/pages_run.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// What a run left: every text drawn, the directories marked, and what it could not read.
struct Outcome {
    std::vector<DrawnText> texts;
    std::vector<MarkedDirectory> marks;
    QStringList unreadable;
    bool cancelled = false;
};

struct ListingRun : RigBase<FakeSettings> {
    Outcome print(const QString& directory, ReaderCount readers) {
        settings.dir = directory;
        PagesRun engine(settings, host, device, *fileSystem, readers);
        engine.print();
        Outcome outcome{device.texts, device.marks, {}, engine.runState().cancelled};
        for (const UnreadableDirectory& u : engine.unreadableDirectories()) {
            outcome.unreadable << u.path + u'|' + u.reason + u'|' + QString::number(u.files);
        }
        return outcome;
    }
    std::unique_ptr<FileSystem> fileSystem = makePosixFileSystem();
};

// What a reader count asks for, in a failure's message.
std::string described(ReaderCount readers) {
    if (readers.isAutomatic()) {
        return "automatic readers";
    }
    return std::to_string(readers.poolThreads()) + " threads";
}

void expectSame(const Outcome& one, const Outcome& many, ReaderCount readers) {
    const std::string what = described(readers);
    ASSERT_EQ(one.texts.size(), many.texts.size()) << what;
    for (std::size_t i = 0; i < one.texts.size(); ++i) {
        ASSERT_EQ(one.texts[i], many.texts[i]) << "text " << i << " on " << what;
    }
    EXPECT_EQ(one.marks, many.marks) << what;
    EXPECT_EQ(one.unreadable, many.unreadable) << what;
}

void makeTree(const TempTree& tree, int files, int seed) {
    const std::string command = std::string("python3 ") + OSTRIVEL_SOURCE_DIR +
                                "/tests/support/mktree.py " + tree.path("t") + " --files " +
                                std::to_string(files) + " --seed " + std::to_string(seed) +
                                " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

struct Variant {
    const char* name;
    const char* pattern;
    bool dirsOnly;
    SortField sortBy;
};

class SameOnEveryPoolSize : public ::testing::TestWithParam<Variant> {};

TEST_P(SameOnEveryPoolSize, RealisticTrees) {
    TempTree tree;
    makeTree(tree, 800, 5);
    // Links round and out of the tree, a FIFO, an empty folder and a deep narrow chain.
    tree.dir("t/deep/1/2/3/4/5/6/7/8/9");
    tree.symlink("..", "t/deep/1/up");
    tree.symlink("/nonexistent", "t/deep/1/2/dangling");
    tree.fifo("t/deep/1/2/3/fifo");
    tree.dir("t/empty");
    // Folders that a pattern naming a folder below reaches.
    for (const char* docs : {"t/docs", "t/deep/docs", "t/deep/1/2/docs"}) {
        for (int i = 0; i < 12; ++i) {
            tree.file(std::string(docs) + "/note" + std::to_string(i) + ".txt", i);
        }
    }
    const Variant& v = GetParam();
    auto runOn = [&](ReaderCount readers) {
        ListingRun run;
        run.settings.pattern = QString::fromLatin1(v.pattern);
        run.settings.dirsOnly = v.dirsOnly;
        run.settings.sortBy = v.sortBy;
        return run.print(tree.rootText() + QStringLiteral("/t"), readers);
    };
    const Outcome one = runOn(ReaderCount::callerOnly());
    ASSERT_GT(one.texts.size(), 40U);
    for (const int threads : {2, 16, 64}) {
        expectSame(one, runOn(ReaderCount::pool(threads)), ReaderCount::pool(threads));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SameOnEveryPoolSize,
    ::testing::Values(Variant{"everything", "*.*", false, SortField::ShortName},
                      Variant{"pattern", "*.c", false, SortField::Size},
                      Variant{"folders_only", "*.*", true, SortField::DateTime},
                      Variant{"pattern_below", "docs/*.*", false, SortField::LongName}),
    [](const auto& variant) { return std::string(variant.param.name); });

// A folder of 100,000 files streams through the read-ahead's bounded hold as it streams through
// one thread.
TEST(ReadAhead, AHundredThousandFilesInOneFolder) {
    TempTree tree;
    tree.dir("big/sub");
    for (int i = 0; i < 100000; ++i) {
        tree.file("big/f" + std::to_string(i * 7919 % 100003) + ".dat", i % 5000);
    }
    tree.file("big/sub/last.txt", 3);
    auto runOn = [&](ReaderCount readers) {
        ListingRun run;
        run.settings.longName = run.settings.date = run.settings.attributes = false;
        return run.print(tree.rootText() + QStringLiteral("/big"), readers);
    };
    const Outcome one = runOn(ReaderCount::callerOnly());
    ASSERT_GT(one.texts.size(), 100000U);
    expectSame(one, runOn(ReaderCount::pool(16)), ReaderCount::pool(16));
}

// However far the readers run ahead of a walk through a wide tree, the directories they hold open
// stay within the bound on directories held (512 for 16 threads), and the run leaves none open.
TEST(ReadAhead, DirectoriesHeldOpenStayWithinTheBound) {
    TempTree tree;
    constexpr int kWide = 45;  // 2,070 directories: four times the bound
    for (int i = 0; i < kWide; ++i) {
        for (int j = 0; j < kWide; ++j) {
            tree.file("t/d" + std::to_string(i) + "/e" + std::to_string(j) + "/f.txt", j);
        }
    }
    const int before = openDescriptors();
    int most = before;
    ListingRun run;
    run.host.onPause = [&](int pause) {
        if (pause % 16 == 0) {
            most = std::max(most, openDescriptors());
        }
    };
    const Outcome many = run.print(tree.rootText() + QStringLiteral("/t"), ReaderCount::pool(16));
    ASSERT_FALSE(many.cancelled);
    EXPECT_EQ(openDescriptors(), before);
    // The walk's own levels and the run's output come on top of the directories held.
    EXPECT_LE(most - before, 512 + 16);
    expectSame(
        ListingRun().print(tree.rootText() + QStringLiteral("/t"), ReaderCount::callerOnly()), many,
        ReaderCount::pool(16));
}

// A local file system that says whether its reads had to wait for the disk, and records on which
// threads directories were opened.
class ColdOrWarm : public FileSystem {
  public:
    explicit ColdOrWarm(bool cold) : cold_(cold) {}
    OpenResult open(const SearchPath& path, bool matchAll) override {
        note();
        return inner_->open(path, matchAll);
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        note();
        return inner_->openForSubdirectories(path);
    }
    OpenResult openAll(const SearchPath& path) override {
        note();
        return inner_->openAll(path);
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->lookup(dir, entry);
    }
    FileSystemKind kindOf(const SearchPath& path) override { return inner_->kindOf(path); }
    // A cold cache has each directory's opening read a block from the disk.
    std::int64_t diskReads() const override { return cold_ ? opened_.load() : 0; }

    int openedElsewhere(std::thread::id caller) {
        const std::lock_guard lock(m_);
        int count = 0;
        for (const std::thread::id id : threads_) {
            count += id != caller ? 1 : 0;
        }
        return count;
    }

  private:
    void note() {
        ++opened_;
        const std::lock_guard lock(m_);
        threads_.push_back(std::this_thread::get_id());
    }
    std::unique_ptr<FileSystem> inner_ = makePosixFileSystem();
    bool cold_;
    std::atomic<std::int64_t> opened_ = 0;
    std::mutex m_;
    std::vector<std::thread::id> threads_;
};

// On a local disk the automatic choice reads on the caller's thread alone while the directories
// come from the cache, and turns readers on once the first ones have to be read from the disk;
// either way the listing is the one-thread listing.
TEST(ReadAhead, ALocalRunTurnsReadersOnOnlyWhenTheCacheIsCold) {
    TempTree tree;
    makeTree(tree, 1500, 4);
    const QString top = tree.rootText() + QStringLiteral("/t");
    const Outcome one = ListingRun().print(top, ReaderCount::callerOnly());
    for (const bool cold : {false, true}) {
        ListingRun run;
        run.fileSystem = std::make_unique<ColdOrWarm>(cold);
        const Outcome automatic = run.print(top, ReaderCount::automatic());
        expectSame(one, automatic, ReaderCount::automatic());
        const int elsewhere =
            static_cast<ColdOrWarm&>(*run.fileSystem).openedElsewhere(std::this_thread::get_id());
        if (cold) {
            EXPECT_GT(elsewhere, 0) << "a cold cache is read on the readers too";
        } else {
            EXPECT_EQ(elsewhere, 0) << "a warm cache is read on the caller's thread alone";
        }
    }
}

// The kind of file system the run's top lies on, as the file system says, chooses what the
// run reads through: the share's file system (whose waits are bounded) on a share, and where
// the system cannot say; the run's own on a local disk or VFAT. The listing is the same.
TEST(ReadAhead, TheKindOfFileSystemChoosesWhatTheRunReadsThrough) {
    struct Case {
        FileSystemKind kind;
        bool throughShares;
        const char* name;
    };
    const Case cases[] = {
        {FileSystemKind::LocalDisk, false, "local disk"},
        {FileSystemKind::Vfat, false, "VFAT"},
        {FileSystemKind::Share, true, "share"},
        {FileSystemKind::Unknown, true, "unknown"},
    };
    auto fill = [](FakeFileSystem& fs) {
        fs.numberedFiles("/top", 5, 10, 1000);
        fs.numberedFiles("/top/sub", 3, 20, 2000);
    };
    struct FakeRun : RigBase<FakeSettings> {};
    FakeRun plain;
    FakeFileSystem alone;
    fill(alone);
    plain.settings.dir = QStringLiteral("/top");
    PagesRun(plain.settings, plain.host, plain.device, alone).print();
    ASSERT_GT(plain.device.texts.size(), 8U);
    for (const Case& c : cases) {
        FakeFileSystem own;
        FakeFileSystem share;
        fill(own);
        fill(share);
        own.kind = share.kind = c.kind;
        FakeRun run;
        run.settings.dir = QStringLiteral("/top");
        PagesRun engine(run.settings, run.host, run.device, own, ReaderCount::callerOnly(), &share);
        engine.print();
        EXPECT_GT(own.kindAsked, 0) << c.name;
        EXPECT_EQ(own.opened == 0, c.throughShares) << c.name;
        EXPECT_EQ(share.opened > 0, c.throughShares) << c.name;
        EXPECT_TRUE(run.device.texts == plain.device.texts) << c.name;
    }
}

// A file system over the POSIX one that says it lies where the test chooses, and shows how it
// is read: how often a directory was opened with its status calls left for later, and how many
// of those calls were made at once. Each call waits, up to a generous bound, for another to
// come while it is made, so calls made side by side show as such however loaded the machine.
class ChosenKind : public FileSystem {
  public:
    explicit ChosenKind(FileSystemKind kind) : kind_(kind) {}
    OpenResult open(const SearchPath& path, bool matchAll) override {
        return inner_->open(path, matchAll);
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        return inner_->openForSubdirectories(path);
    }
    OpenResult openAll(const SearchPath& path) override { return inner_->openAll(path); }
    OpenResult openAllDeferred(const SearchPath& path) override {
        ++deferred_;
        return inner_->openAllDeferred(path);
    }
    void completeEntry(const DirectoryEnumeration& dir, DirEntry& entry) override {
        {
            std::unique_lock lock(m_);
            ++inside_;
            most_ = std::max(most_, inside_);
            joined_.notify_all();
            if (!gaveUp_ &&
                !joined_.wait_for(lock, std::chrono::seconds(60), [this] { return most_ >= 2; })) {
                gaveUp_ = true;  // one at a time: the test fails, without waiting on every call
            }
            --inside_;
        }
        inner_->completeEntry(dir, entry);
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->lookup(dir, entry);
    }
    bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->leadsToDirectory(dir, entry);
    }
    FileSystemKind kindOf(const SearchPath&) override { return kind_; }

    int deferredOpens() const { return deferred_; }
    int mostAtOnce() {
        const std::lock_guard lock(m_);
        return most_;
    }

  private:
    std::unique_ptr<FileSystem> inner_ = makePosixFileSystem();
    FileSystemKind kind_;
    std::atomic<int> deferred_ = 0;
    std::mutex m_;
    std::condition_variable joined_;
    int inside_ = 0;
    int most_ = 0;
    bool gaveUp_ = false;
};

// A run whose file system says it is a share reads on the share's readers, its directories
// opened with their status calls left for later and those made side by side by the readers
// not busy elsewhere; one that says it is a local disk makes them as it reads, on the caller's
// thread. Either lists what one thread lists.
TEST(ReadAhead, AShareSharesABatchsLookupsAmongTheReadersALocalDiskDoesNot) {
    TempTree tree;
    for (int i = 0; i < 40; ++i) {
        tree.file("t/f" + std::to_string(i) + ".txt", i);
        tree.file("t/sub/g" + std::to_string(i) + ".txt", i);
    }
    const QString top = tree.rootText() + QStringLiteral("/t");
    const Outcome one = ListingRun().print(top, ReaderCount::callerOnly());
    for (const FileSystemKind kind : {FileSystemKind::Share, FileSystemKind::LocalDisk}) {
        const bool share = kind == FileSystemKind::Share;
        ListingRun run;
        run.fileSystem = std::make_unique<ChosenKind>(kind);
        const Outcome automatic = run.print(top, ReaderCount::automatic());
        expectSame(one, automatic, ReaderCount::automatic());
        auto& chosen = static_cast<ChosenKind&>(*run.fileSystem);
        if (share) {
            EXPECT_GT(chosen.deferredOpens(), 0) << "a share's status calls wait to be shared";
            EXPECT_GE(chosen.mostAtOnce(), 2) << "a share's status calls are made side by side";
        } else {
            EXPECT_EQ(chosen.deferredOpens(), 0) << "a local disk's are made as it is read";
            EXPECT_EQ(chosen.mostAtOnce(), 0) << "a local disk's are made as it is read";
        }
    }
}

// A cancel at a random moment, while the threads are still reading ahead: the run ends with
// nothing printed, every directory closed, and the next run prints the whole listing again.
TEST(ReadAhead, CancelAtRandomMomentsLeavesNothing) {
    TempTree tree;
    makeTree(tree, 3000, 9);
    const QString top = tree.rootText() + QStringLiteral("/t");
    const Outcome whole = ListingRun().print(top, ReaderCount::callerOnly());
    std::mt19937 random(20261221);  // a fixed seed: the same moments every time
    std::uniform_int_distribution<int> moment(1, 4000);
    const int before = openDescriptors();
    for (int round = 0; round < 12; ++round) {
        const int at = moment(random);
        ListingRun run;
        PagesRun* engine = nullptr;
        run.host.onPause = [&](int pause) {
            if (pause == at && engine != nullptr) {
                engine->cancel();
            }
        };
        run.settings.dir = top;
        PagesRun cancelling(run.settings, run.host, run.device, *run.fileSystem,
                            ReaderCount::pool(16));
        engine = &cancelling;
        cancelling.print();
        EXPECT_TRUE(cancelling.runState().cancelled) << "pause " << at;
        EXPECT_EQ(run.device.aborted, 1) << "pause " << at;
        EXPECT_FALSE(run.device.printing()) << "pause " << at;
        EXPECT_EQ(openDescriptors(), before) << "pause " << at;
        EXPECT_EQ(run.host.panels[0], QStringLiteral("Printing canceled"));
        // The same engine lists the whole tree afterwards: nothing of the cancelled run is left
        // in its read-ahead.
        run.host.onPause = nullptr;
        run.device.texts.clear();
        run.device.marks.clear();
        cancelling.print();
        ASSERT_EQ(run.device.texts.size(), whole.texts.size()) << "after pause " << at;
        EXPECT_TRUE(run.device.texts == whole.texts) << "after pause " << at;
    }
}

}  // namespace
}  // namespace ostrivel::testing
