// SPDX-License-Identifier: GPL-3.0-or-later
// The browsing lists look the links of a directory up on several threads: what they show is what
// one thread shows, entry for entry, in the order the directory gives, with a read error told
// after every entry read before it.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/common/errors.h"
#include "engine/fs/file_system.h"
#include "engine/text/path_text.h"
#include "tests/support/fake_file_system.h"
#include "widgets/browse_source.h"

namespace ostrivel::testing {
namespace {

// A file system over another whose link lookups each wait, as on a share, and may fail.
class SlowLinks : public FileSystem {
  public:
    // Takes over the inner file system. Neither member changes after construction, so lookups on
    // several threads need no lock for them.
    explicit SlowLinks(std::unique_ptr<FileSystem> inner, QByteArray failing = {})
        : inner_(std::move(inner)), failing_(std::move(failing)) {}

    OpenResult open(const SearchPath& path, bool matchAll) override {
        return inner_->open(path, matchAll);
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        return inner_->openForSubdirectories(path);
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->lookup(dir, entry);
    }
    // Only links wait and can fail; files and folders go straight to the inner file system.
    bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        if (entry.isSymlink) {
            // Long enough for lookups on several threads to overlap, so results handed on in the
            // order they finish would show up as a wrong order. The 420 links of the test tree
            // cost one thread at least 126 ms (420 x 0.3 ms).
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            // Thrown after the wait and on whichever thread does the lookup, so the reader has to
            // carry it over to its caller.
            if (entry.rawName == failing_) {
                throw EngineError(QStringLiteral("lookup failed"));
            }
        }
        return inner_->leadsToDirectory(dir, entry);
    }
    FileSystemKind kindOf(const SearchPath& path) override { return inner_->kindOf(path); }

  private:
    std::unique_ptr<FileSystem> inner_;
    QByteArray failing_;
};

using Shown = std::vector<std::pair<QString, bool>>;

// Keeps the entries in the order the reader gives them, so comparing two results with == compares
// order, names and kinds at once. An error thrown by the reader passes through to the test.
Shown readAll(BrowseSource& source, const QString& directory) {
    Shown shown;
    const std::unique_ptr<DirectoryReader> reader = source.open(directory);
    BrowseEntry entry;
    while (reader->next(entry)) {
        shown.emplace_back(entry.name, entry.isDirectory);
    }
    return shown;
}

// Files, folders, links to both and dangling links, more of them than one batch of lookups holds.
QString makeLinkTree(const QTemporaryDir& tree) {
    // The resolved path, so a temporary directory reached through a link cannot change the paths
    // built from it.
    QString root = QDir(tree.path()).canonicalPath();
    // The links made below point to target and plain. Nothing creates "nowhere", which leaves its
    // links dangling.
    QDir(root).mkpath(QStringLiteral("target"));
    QFile(QDir(root).filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly);
    for (int i = 0; i < 700; ++i) {
        const QByteArray at = QFile::encodeName(root) + '/';
        const QByteArray n = QByteArray::number(i);
        // 700 entries in five kinds make 140 of each: dir0, todir1, tofile2, dangling3, file4,
        // then dir5 and so on. The kinds alternate, so entries that need a slow lookup lie among
        // those that need none.
        switch (i % 5) {
            case 0:
                QDir(root).mkpath(QStringLiteral("dir%1").arg(i));
                break;
            case 1:
                // The target is a relative name, which the system resolves from the directory the
                // link lies in.
                EXPECT_EQ(::symlink("target", (at + "todir" + n).constData()), 0);
                break;
            case 2:
                EXPECT_EQ(::symlink("plain", (at + "tofile" + n).constData()), 0);
                break;
            case 3:
                EXPECT_EQ(::symlink("nowhere", (at + "dangling" + n).constData()), 0);
                break;
            default:
                QFile(QDir(root).filePath(QStringLiteral("file%1").arg(i)))
                    .open(QIODevice::WriteOnly);
        }
    }
    return root;
}

TEST(BrowseReading, ManyThreadsShowWhatOneShowsInTheSameOrder) {
    const QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString root = makeLinkTree(tree);
    // The reference: with the caller's thread alone there is no other thread that could disturb
    // the order.
    const std::unique_ptr<BrowseSource> one = makeBrowseSource(
        std::make_unique<SlowLinks>(makePosixFileSystem()), ReaderCount::callerOnly());
    const Shown expected = readAll(*one, root);
    // The 700 entries of the loop, and target and plain.
    ASSERT_EQ(expected.size(), 702U);
    int folders = 0;
    for (const auto& [name, isDirectory] : expected) {
        // A link counts as a folder when it leads to one. Links to a file and dangling links do
        // not.
        EXPECT_EQ(isDirectory, name.startsWith(QStringLiteral("dir")) ||
                                   name.startsWith(QStringLiteral("todir")) ||
                                   name == QStringLiteral("target"))
            << name.toStdString();
        folders += isDirectory ? 1 : 0;
    }
    // 140 folders, 140 links to a folder, and target itself.
    EXPECT_EQ(folders, 281);
    const std::pair<ReaderCount, const char*> counts[] = {
        {ReaderCount::pool(2), "2 threads"},
        {ReaderCount::pool(16), "16 threads"},
        {ReaderCount::automatic(), "automatic"},
    };
    // The tree does not change between the readings, so the directory gives its entries in the
    // same order and any difference comes from the threads.
    for (const auto& [readers, what] : counts) {
        const std::unique_ptr<BrowseSource> many =
            makeBrowseSource(std::make_unique<SlowLinks>(makePosixFileSystem()), readers);
        EXPECT_EQ(readAll(*many, root), expected) << what;
    }
}

TEST(BrowseReading, AReadErrorComesAfterEveryEntryReadBeforeIt) {
    auto fake = std::make_unique<FakeFileSystem>();
    for (int i = 0; i < 600; ++i) {
        FakeFileSystem::Entry link;
        link.name = "link" + std::to_string(i);
        link.symlink = true;
        // Links with an even number lead to a folder and those with an odd one to a file, so a
        // result given to the wrong neighbour is noticed.
        link.attributes = i % 2 == 0 ? kDirectory : kArchive;
        fake->file("/share", link);
    }
    // Has to be set before the fake is moved into the source. The count is 2 higher than the 500
    // links that the test expects to read before the error; the last 100 links are never reached.
    fake->failsAfter("/share", 2 + 500, QStringLiteral("Input/output error"));
    const std::unique_ptr<BrowseSource> source =
        makeBrowseSource(std::move(fake), ReaderCount::pool(16));
    const std::unique_ptr<DirectoryReader> reader = source->open(QStringLiteral("/share"));
    BrowseEntry entry;
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(reader->next(entry)) << i;
        EXPECT_EQ(entry.name, QStringLiteral("link%1").arg(i));
        EXPECT_EQ(entry.isDirectory, i % 2 == 0) << i;
    }
    // A try block and not EXPECT_THROW, because the message is checked too: it must still hold the
    // text of the read error.
    try {
        reader->next(entry);
        FAIL() << "the read error was not told";
    } catch (const EngineError& e) {
        EXPECT_TRUE(QString(e.what()).contains(QStringLiteral("Input/output error"))) << e.what();
    }
    // After the error the reader is at its end: it neither throws again nor goes on with later
    // links.
    EXPECT_FALSE(reader->next(entry));
}

TEST(BrowseReading, ALookupThatFailsOnAnotherThreadIsToldToTheReader) {
    const QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString root = makeLinkTree(tree);
    // 301 leaves 1 when divided by 5, so the tree holds a link todir301 and its lookup does fail.
    const std::unique_ptr<BrowseSource> source = makeBrowseSource(
        std::make_unique<SlowLinks>(makePosixFileSystem(), "todir301"), ReaderCount::pool(8));
    const std::unique_ptr<DirectoryReader> reader = source->open(root);
    BrowseEntry entry;
    // The entries before the failing one do not matter here. An exception that left a thread's own
    // function would end the whole process, so it has to arrive through next().
    EXPECT_THROW(
        {
            while (reader->next(entry)) {
            }
        },
        EngineError);
}

}  // namespace
}  // namespace ostrivel::testing
