// SPDX-License-Identifier: GPL-3.0-or-later
// Reading ahead on a pool of threads: the run on many threads draws exactly what the run on one
// draws, and a cancel at any moment leaves no directory open and nothing printed.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/fs/read_ahead.h"
#include "tests/engine/rig_base.h"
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
    Outcome print(const QString& directory, int jobs) {
        settings.dir = directory;
        PagesRun engine(settings, host, device, *fileSystem, jobs);
        engine.print();
        Outcome outcome{device.texts, device.marks, {}, engine.runState().cancelled};
        for (const UnreadableDirectory& u : engine.unreadableDirectories()) {
            outcome.unreadable << u.path + u'|' + u.reason + u'|' + QString::number(u.files);
        }
        return outcome;
    }
    std::unique_ptr<FileSystem> fileSystem = makePosixFileSystem();
};

void expectSame(const Outcome& one, const Outcome& many, int jobs) {
    ASSERT_EQ(one.texts.size(), many.texts.size()) << jobs << " threads";
    for (std::size_t i = 0; i < one.texts.size(); ++i) {
        ASSERT_EQ(one.texts[i], many.texts[i]) << "text " << i << " on " << jobs << " threads";
    }
    EXPECT_EQ(one.marks, many.marks) << jobs << " threads";
    EXPECT_EQ(one.unreadable, many.unreadable) << jobs << " threads";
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
    auto runOn = [&](int jobs) {
        ListingRun run;
        run.settings.pattern = QString::fromLatin1(v.pattern);
        run.settings.dirsOnly = v.dirsOnly;
        run.settings.sortBy = v.sortBy;
        return run.print(tree.rootText() + QStringLiteral("/t"), jobs);
    };
    const Outcome one = runOn(1);
    ASSERT_GT(one.texts.size(), 40U);
    for (const int jobs : {2, 16, 64}) {
        expectSame(one, runOn(jobs), jobs);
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
    auto runOn = [&](int jobs) {
        ListingRun run;
        run.settings.longName = run.settings.date = run.settings.attributes = false;
        return run.print(tree.rootText() + QStringLiteral("/big"), jobs);
    };
    const Outcome one = runOn(1);
    ASSERT_GT(one.texts.size(), 100000U);
    expectSame(one, runOn(16), 16);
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
    const Outcome many = run.print(tree.rootText() + QStringLiteral("/t"), 16);
    ASSERT_FALSE(many.cancelled);
    EXPECT_EQ(openDescriptors(), before);
    // The walk's own levels and the run's output come on top of the directories held.
    EXPECT_LE(most - before, 512 + 16);
    expectSame(ListingRun().print(tree.rootText() + QStringLiteral("/t"), 1), many, 16);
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
    const Outcome one = ListingRun().print(top, 1);
    for (const bool cold : {false, true}) {
        ListingRun run;
        run.fileSystem = std::make_unique<ColdOrWarm>(cold);
        const Outcome automatic = run.print(top, kAutomaticJobs);
        expectSame(one, automatic, kAutomaticJobs);
        const int elsewhere =
            static_cast<ColdOrWarm&>(*run.fileSystem).openedElsewhere(std::this_thread::get_id());
        if (cold) {
            EXPECT_GT(elsewhere, 0) << "a cold cache is read on the readers too";
        } else {
            EXPECT_EQ(elsewhere, 0) << "a warm cache is read on the caller's thread alone";
        }
    }
}

// A cancel at a random moment, while the threads are still reading ahead: the run ends with
// nothing printed, every directory closed, and the next run prints the whole listing again.
TEST(ReadAhead, CancelAtRandomMomentsLeavesNothing) {
    TempTree tree;
    makeTree(tree, 3000, 9);
    const QString top = tree.rootText() + QStringLiteral("/t");
    const Outcome whole = ListingRun().print(top, 1);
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
        PagesRun cancelling(run.settings, run.host, run.device, *run.fileSystem, 16);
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
