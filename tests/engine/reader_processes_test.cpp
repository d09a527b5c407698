// SPDX-License-Identifier: GPL-3.0-or-later
// The share's file system, read in reader processes, against the one read in the caller's
// process: the same entries, attributes, lookups and reasons, descriptors that work as the bases
// of the directories below, and readers that keep nothing of the run's and go with it. A share
// that never answers is met in tests/cli/cli-hung-share.sh, through FUSE.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fs/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

using testing::TempTree;

// What one opening gave: its status and reason, and each entry with its lookup.
struct Seen {
    OpenStatus status = OpenStatus::NothingFound;
    QString reason;
    // Set only once the entries have been read to their end, so it stays empty where the opening
    // gave no enumeration.
    QString readError;
    // Two readings compare equal whatever order their entries came in, since the map sorts them.
    // Raw bytes as the key keep names apart that are not valid UTF-8.
    std::map<QByteArray, std::string> entries;  // by raw name: attributes, link, lookup
};

// One string per entry lets a whole directory be compared with a single EXPECT_EQ, and a failed
// one prints the attributes, link mark, lookup status, size, time, reason and alternate name that
// differ.
std::string describe(const DirEntry& e, const FileInfo& info) {
    return std::to_string(e.attributes) + (e.isSymlink ? " link " : " - ") +
           std::to_string(static_cast<int>(info.status)) + " " + std::to_string(info.size) + " " +
           std::to_string(info.mtime) + " " + info.reason.toStdString() + " " +
           e.alternateName.toStdString();
}

enum class Way { Open, OpenAll, Subdirectories, Deferred };

OpenResult openBy(FileSystem& fs, const SearchPath& path, Way way) {
    switch (way) {
        case Way::Open:
            return fs.open(path, false);
        case Way::OpenAll:
            return fs.openAll(path);
        case Way::Subdirectories:
            return fs.openForSubdirectories(path);
        case Way::Deferred:
            return fs.openAllDeferred(path);
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new way is not handled.
    return {};
}

// Opens the path in the given way and reads it to its end, turning each entry into text at once.
// Both file systems go through this same code, so a difference between two results comes from the
// file systems.
Seen see(FileSystem& fs, const SearchPath& path, Way way) {
    Seen seen;
    OpenResult opened = openBy(fs, path, way);
    seen.status = opened.status;
    seen.reason = opened.reason;
    if (!opened.enumeration) {
        return seen;
    }
    DirEntry entry;
    while (opened.enumeration->next(entry)) {
        // A deferred opening may hand out entries whose status is still to be read. They are
        // completed before the lookup and before describe() takes their attributes.
        if (entry.statusPending) {
            fs.completeEntry(*opened.enumeration, entry);
        }
        // Entries opened for subdirectories are not looked up; a default FileInfo stands in, so
        // that part of the text is the same for both file systems.
        const FileInfo info =
            way == Way::Subdirectories ? FileInfo{} : fs.lookup(*opened.enumeration, entry);
        seen.entries[entry.rawName] = describe(entry, info);
    }
    // Asked after next() has returned false, so that an error that ended the loop early is not
    // taken for the end of the directory.
    seen.readError = opened.enumeration->readError();
    return seen;
}

// The processes whose parent is this one.
std::set<pid_t> children() {
    std::set<pid_t> found;
    QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = name.toInt(&number);
        if (!number) {
            continue;
        }
        // A process may end between the listing and this opening. The line then stays empty, no
        // parenthesis is found in it and the process is passed over.
        std::ifstream stat("/proc/" + name.toStdString() + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name stands in parentheses and may itself hold blanks and parentheses, so
        // the last ')' is the one that ends it. In "12 (a b) S 7" it is at 7, and the text from 9
        // on starts with the state.
        const auto close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        // ") S PPID ..."
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid()) {
            found.insert(pid);
        }
    }
    return found;
}

std::vector<std::string> descriptorsOf(pid_t pid) {
    std::vector<std::string> names;
    QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // The entries are links that may lead to sockets and pipes, which QDir leaves out unless
    // System is among the filters.
    for (const QString& fd :
         fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        names.push_back(fd.toStdString());
    }
    return names;
}

class ReaderProcesses : public ::testing::Test {
  protected:
    // The listed tree is a folder of its own, so that its ".." is a folder no other test
    // changes: two reads of the temporary folder's own time would differ as others write there.
    void SetUp() override {
        tree_.file("top/notes.txt", 12);
        tree_.file("top/LETTER.TXT", 7);
        // The bytes ff and fe occur in no UTF-8 text, so this name tells whether raw names come
        // back from the readers unchanged.
        tree_.file(std::string("top/bad-\xff\xfe.txt"), 3);
        // 250 letters and ".txt" make 254 bytes, one below the longest name Linux file systems
        // commonly allow.
        tree_.file("top/" + std::string(250, 'n') + ".txt", 1);
        tree_.file("top/readonly.txt", 5, {}, 0444);
        tree_.dir("top/sub/deeper");
        tree_.file("top/sub/inside.txt", 99);
        tree_.file("top/sub/deeper/bottom.txt", 42);
        tree_.symlink("sub", "top/to-sub");
        tree_.symlink("notes.txt", "top/to-notes.txt");
        tree_.symlink("nowhere", "top/dangling.txt");
        // A plain open of a pipe for reading waits for a writer, and none ever comes here.
        tree_.fifo("top/pipe.txt");
        // More entries than one read block holds.
        tree_.dir("top/many");
        // Each file's size is its number, so a lookup answered for the wrong entry shows up as a
        // wrong size.
        for (int i = 0; i < 3000; ++i) {
            tree_.file("top/many/file" + std::to_string(i) + ".dat", i);
        }
    }

    std::string below(const std::string& relative) const { return tree_.path("top/" + relative); }
    std::string root() const { return tree_.path("top"); }
    QString rootText() const { return QString::fromStdString(root()); }

    TempTree tree_;
    std::unique_ptr<FileSystem> local_ = makePosixFileSystem();
};

TEST_F(ReaderProcesses, ReadWhatTheCallersProcessReads) {
    const std::unique_ptr<FileSystem> share = makeSharePosixFileSystem({});
    const struct {
        std::string directory;
        const char* pattern;
    } cases[] = {
        {"", "*.*"},    {"", "*.txt"},        {"", "nothing-matches"}, {"many", "*.*"},
        {"sub", "*.*"}, {"not-there", "*.*"}, {"notes.txt", "*.*"},    {"pipe.txt", "*.*"},
    };
    for (const auto& c : cases) {
        // The top itself is asked for with root(), as below("") would leave a slash at the end of
        // the path.
        const SearchPath path = makeTopSearchPath(
            QString::fromStdString(c.directory.empty() ? root() : below(c.directory)),
            QString::fromLatin1(c.pattern));
        for (const Way way : {Way::Open, Way::OpenAll, Way::Subdirectories, Way::Deferred}) {
            SCOPED_TRACE(c.directory + "/" + c.pattern + " way " +
                         std::to_string(static_cast<int>(way)));
            const Seen here = see(*local_, path, way);
            const Seen there = see(*share, path, way);
            // The local reading is the expected value throughout; the test fixes no status of its
            // own, only that both agree, for failures as well.
            EXPECT_EQ(there.status, here.status);
            EXPECT_EQ(there.reason, here.reason);
            EXPECT_EQ(there.readError, here.readError);
            EXPECT_EQ(there.entries, here.entries);
        }
    }
}

TEST_F(ReaderProcesses, DescriptorsTheyOpenAreTheBasesOfTheDirectoriesBelow) {
    const std::unique_ptr<FileSystem> share = makeSharePosixFileSystem({});
    // `top` and `opened` stay in scope to the end of the test, because the paths made from their
    // descriptors are still in use below them.
    OpenResult top = share->openForSubdirectories(makeTopSearchPath(rootText(), "*.*"));
    ASSERT_EQ(top.status, OpenStatus::Opened);
    const SearchPath sub =
        makeSubSearchPath(rootText() + "/", "*.*", top.enumeration->fd(), QByteArray("sub"));
    OpenResult opened = share->openForSubdirectories(sub);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    const SearchPath deeper = makeSubSearchPath(rootText() + "/sub/", "*.txt",
                                                opened.enumeration->fd(), QByteArray("deeper"));
    const Seen seen = see(*share, deeper, Way::Open);
    ASSERT_EQ(seen.status, OpenStatus::Opened);
    ASSERT_EQ(seen.entries.size(), 1U);
    EXPECT_EQ(seen.entries.begin()->first, QByteArray("bottom.txt"));
    // The same directory as the caller's process sees it.
    struct stat here {};
    // Inode and device together identify a directory, so equal pairs show that the descriptor
    // leads to the real "sub".
    ASSERT_EQ(::stat(below("sub").c_str(), &here), 0);
    EXPECT_EQ(opened.enumeration->inode(), here.st_ino);
    EXPECT_EQ(opened.enumeration->device(), here.st_dev);
}

TEST_F(ReaderProcesses, KeepNothingOfTheRunsAndGoWithTheirFileSystem) {
    // Children that were there already are left out of the readers counted below.
    const std::set<pid_t> before = children();
    int pipe[2] = {-1, -1};
    ASSERT_EQ(::pipe2(pipe, 0), 0);  // inherited at the fork unless closed: a run's output
    std::set<pid_t> readers;
    {
        const std::unique_ptr<FileSystem> share = makeSharePosixFileSystem({});
        EXPECT_EQ(see(*share, makeTopSearchPath(rootText(), "*.*"), Way::Deferred).status,
                  OpenStatus::Opened);
        for (const pid_t pid : children()) {
            if (before.count(pid) == 0) {
                readers.insert(pid);
            }
        }
        // Without this the loops over the readers would pass without checking anything.
        ASSERT_FALSE(readers.empty());
        for (const pid_t reader : readers) {
            // Its socket alone, and a session of its own: no terminal, no pipe of the run's.
            EXPECT_EQ(descriptorsOf(reader), std::vector<std::string>{"3"});
            // A process whose session number is its own process number leads that session.
            EXPECT_EQ(::getsid(reader), reader);
        }
    }
    for (const pid_t reader : readers) {
        // Signal 0 sends nothing and only asks whether the process exists. It succeeds for an
        // ended child nobody has waited for, so the readers must have been reaped by the time the
        // share is gone.
        EXPECT_NE(::kill(reader, 0), 0) << "reader " << reader << " is still there";
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
}

TEST_F(ReaderProcesses, AStoppedWaitOrACancelFailsTheReadingUntilItResumes) {
    // Declared before the share, whose callback holds a reference to it, so the flag outlives the
    // share.
    std::atomic<bool> cancelled = false;
    const std::unique_ptr<FileSystem> share =
        makeSharePosixFileSystem({std::chrono::seconds(30), [&] { return cancelled.load(); }});
    const SearchPath top = makeTopSearchPath(rootText(), "*.*");
    share->stopWaits();
    const Seen stopped = see(*share, top, Way::Open);
    EXPECT_EQ(stopped.status, OpenStatus::Unreadable);
    EXPECT_EQ(stopped.reason, QStringLiteral("the reading was stopped"));
    share->resumeWaits();
    // The same file system reads again after the stop, with no new one made.
    EXPECT_EQ(see(*share, top, Way::Open).status, OpenStatus::Opened);
    // Set after a reading that succeeded, so the failure that follows comes from the flag alone.
    cancelled = true;
    EXPECT_EQ(see(*share, top, Way::Open).status, OpenStatus::Unreadable);
}

}  // namespace
}  // namespace ostrivel
