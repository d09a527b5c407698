// SPDX-License-Identifier: GPL-3.0-or-later
// The subdirectory walk on real trees through the POSIX file system: order, dot names, links and
// their loops, trees deeper than the path limit, and running out of descriptors.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "tests/engine/engine_rig.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

// Open descriptors of this process.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

class WalkTree : public ::testing::Test {
  protected:
    WalkTree() { rig.settings.longName = rig.settings.date = rig.settings.attributes = false; }

    void run(const QString& pattern = QStringLiteral("*.*")) {
        const SearchPath top = makeTopSearchPath(tree.rootText(), pattern);
        rig.listDirectory(top);
        rig.walk(top);
    }

    TempTree tree;
    std::unique_ptr<FileSystem> fs = makePosixFileSystem();
    EngineRig rig{*fs};
};

TEST_F(WalkTree, ListsDepthFirstInNameOrder) {
    // Made in reverse, so that neither creation nor hash order is likely to be name order.
    for (const char* dir : {"B", "A/Y", "A/X", "a2", "2021", "2019"}) {
        tree.dir(dir);
    }
    tree.file("A/X/x.txt", 5);
    tree.file("top.txt", 7);
    const int descriptors = openDescriptors();

    run();

    QStringList expected = {tree.rootText()};
    for (const char* dir : {"2019", "2021", "A", "A/X", "A/Y", "a2", "B"}) {
        expected << tree.rootText() + u'/' + QString::fromLatin1(dir);
    }
    EXPECT_EQ(rig.directoryLines(), expected);
    EXPECT_EQ(rig.runState().totals, (Counts{2, 12}));
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(WalkTree, DotNamesAreNeitherListedNorWalked) {
    tree.file(".cache/blob", 100);
    tree.file(".cache/deep/inner", 100);
    tree.file("A/a.txt", 1);

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{tree.rootText(), tree.rootText() + "/A"}));
    EXPECT_EQ(rig.runState().totals, (Counts{1, 1}));
}

TEST_F(WalkTree, AnEmptySubdirectoryGetsItsLineAndNoFiles) {
    tree.dir("EMPTY");

    run();

    const QStringList strings = rig.device.strings();
    ASSERT_EQ(strings.size(), 4);
    EXPECT_EQ(strings.mid(2), (QStringList{tree.rootText() + "/EMPTY", "0 files;  0 bytes"}));
    // The walk of EMPTY meets only "." and "..": the progress still names the top.
    EXPECT_EQ(rig.host.panels[0], "Processing directory " + tree.rootText() + "/*.*");
}

TEST_F(WalkTree, LinkLoopsAreNotFollowed) {
    tree.file("A/a.txt", 3);
    tree.symlink("..", "A/up");
    tree.symlink(".", "A/self");
    tree.symlink(tree.root(), "A/root");
    tree.symlink("a.txt", "A/alias.txt");

    run();

    EXPECT_EQ(rig.directoryLines(), (QStringList{tree.rootText(), tree.rootText() + "/A"}));
    // The link to the file is a row with its target's size; links to directories give none.
    EXPECT_EQ(rig.runState().totals, (Counts{2, 6}));
}

// Makes a chain of `depth` directories named `name` below `root` and removes it at the end,
// both through descriptors, since its paths are longer than the system's path limit.
class DeepChain {
  public:
    DeepChain(const std::string& root, int depth, const char* name) : root_(root), name_(name) {
        int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < depth && fd >= 0; ++i) {
            if (::mkdirat(fd, name, 0755) != 0) {
                break;
            }
            ++made_;
            const int below = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = below;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    ~DeepChain() {
        int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < made_ && fd >= 0; ++i) {
            const int below = ::openat(fd, name_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = below;
        }
        // fd is the deepest directory; climb, removing the one just left.
        for (int i = 0; i < made_ && fd >= 0; ++i) {
            const int above = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = above;
            if (fd >= 0) {
                ::unlinkat(fd, name_, AT_REMOVEDIR);
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;
    int made() const { return made_; }

  private:
    std::string root_;
    const char* name_;
    int made_ = 0;
};

// Sets the soft descriptor limit for the life of the object.
class DescriptorLimit {
  public:
    explicit DescriptorLimit(rlim_t soft) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit wanted = saved_;
        wanted.rlim_cur = std::min(soft, saved_.rlim_max);
        ok_ = ::setrlimit(RLIMIT_NOFILE, &wanted) == 0;
        ::getrlimit(RLIMIT_NOFILE, &wanted);
        current_ = wanted.rlim_cur;
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    rlim_t current() const { return current_; }

  private:
    rlimit saved_{};
    rlim_t current_ = 0;
    bool ok_ = false;
};

TEST_F(WalkTree, ATreeDeeperThanThePathLimitIsWalkedToTheBottom) {
    // Each level holds a descriptor: 3,000 levels where the hard limit allows, fewer with
    // longer names where it does not, the paths beyond PATH_MAX either way.
    const DescriptorLimit limit(3200);
    const int depth = std::min(3000, static_cast<int>(limit.current()) - 200);
    if (depth < 100) {
        GTEST_SKIP() << "the descriptor limit allows only " << limit.current();
    }
    const std::string name(static_cast<std::size_t>(2 * PATH_MAX / depth + 1), 'd');
    const DeepChain chain(tree.root(), depth, name.c_str());
    ASSERT_EQ(chain.made(), depth);
    tree.file("leaf.txt", 1);
    rig.settings.dirsOnly = true;
    const int descriptors = openDescriptors();

    run();

    EXPECT_TRUE(rig.unreadable.empty());
    // A directory line wider than the row goes on in the lines below it, up to its subtotal; a
    // page heading's first line goes on likewise up to the heading's second.
    int blocks = 0;
    int longest = 0;
    QString line;
    bool inHeading = false;
    for (const DrawnText& t : rig.device.texts) {
        EXPECT_LT(t.y, EngineRig::kBottom);
        if (t.text.startsWith(u"Directory of ") || t.text.startsWith(u"Page ")) {
            inHeading = t.text.startsWith(u"Directory of ");
            continue;
        }
        if (inHeading) {
            continue;
        }
        if (t.text.startsWith(tree.rootText())) {
            ++blocks;
            line = t.text;
        } else if (!t.text.contains(u" files;  ")) {
            line += t.text;
        }
        longest = std::max(longest, static_cast<int>(line.size()));
    }
    EXPECT_EQ(blocks, depth + 1);
    EXPECT_GT(longest, PATH_MAX);
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(WalkTree, RunningOutOfDescriptorsReportsTheDirectoryAndGoesOn) {
    tree.dir("Z");
    const DeepChain chain(tree.root(), 200, "d");
    ASSERT_EQ(chain.made(), 200);
    rig.settings.dirsOnly = true;
    const int descriptors = openDescriptors();
    {
        const DescriptorLimit limit(static_cast<rlim_t>(descriptors + 40));
        run();
    }

    ASSERT_FALSE(rig.unreadable.empty());
    EXPECT_EQ(rig.unreadable[0].reason, QStringLiteral("Too many open files"));
    EXPECT_TRUE(rig.device.strings().contains(
        QStringLiteral("Cannot read this directory: Too many open files")));
    // The sibling of the chain is still listed, wherever readdir puts it.
    EXPECT_TRUE(rig.device.strings().contains(tree.rootText() + "/Z"));
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(WalkTree, CancelDeepDownReleasesEveryDirectory) {
    const DeepChain chain(tree.root(), 30, "level");
    tree.dir("Z");
    const int descriptors = openDescriptors();
    rig.host.onPause = [this](int) {
        if (rig.device.texts.size() > 40) {
            rig.runState().cancelled = true;
        }
    };

    run();

    EXPECT_LT(rig.directoryLines().size(), 31);
    EXPECT_EQ(openDescriptors(), descriptors);
}

}  // namespace
}  // namespace ostrivel::testing
