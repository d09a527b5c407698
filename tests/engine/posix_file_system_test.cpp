// SPDX-License-Identifier: GPL-3.0-or-later
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/fs/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

using testing::TempTree;

// Runs the file system of makePosixFileSystem against real temporary trees. A search path goes to
// open(), which gives a status and, if something matched, an enumeration; next() then yields the
// entries, and lookup() takes an entry together with its enumeration. Many tests use list(), which
// does all this in one go, while those about files that disappear make the calls themselves to
// control what happens in between. The last two tests depend on the user's rights: one works in a
// forked child, the other mounts file systems and skips where it cannot.
SearchPath pathOf(const TempTree& tree, const QString& pattern) {
    return makeTopSearchPath(tree.rootText(), pattern);
}

// Every entry that `open` gives, by name, with the lookup of each.
struct Listing {
    OpenResult opened;
    std::map<QByteArray, DirEntry> entries;
    std::map<QByteArray, FileInfo> infos;
};

Listing list(FileSystem& fs, const SearchPath& path, bool matchAll = false) {
    Listing listing;
    listing.opened = fs.open(path, matchAll);
    // Without an enumeration, as when nothing matches, both maps stay empty and the status alone
    // tells why.
    if (listing.opened.enumeration) {
        DirEntry entry;
        while (listing.opened.enumeration->next(entry)) {
            // Keyed by the raw bytes, since two names that differ only in invalid bytes could have
            // the same shown text.
            listing.infos[entry.rawName] = fs.lookup(*listing.opened.enumeration, entry);
            listing.entries[entry.rawName] = entry;
        }
    }
    // The enumeration has been read to its end by now, so the tests take the entries from the
    // maps.
    return listing;
}

TEST(PosixFileSystem, EnumeratesMatchingEntriesWithDotEntries) {
    TempTree tree;
    tree.file("notes.txt", 12);
    tree.file("LETTER.TXT", 7);
    tree.file("image.png");
    tree.dir("sub.txt");
    auto fs = makePosixFileSystem();

    const Listing all = list(*fs, pathOf(tree, "*.*"));
    ASSERT_EQ(all.opened.status, OpenStatus::Opened);
    // The four made above plus "." and "..".
    EXPECT_EQ(all.entries.size(), 6U);
    EXPECT_EQ(all.entries.at(".").attributes & kDirectory, quint32{kDirectory});
    EXPECT_EQ(all.entries.at("..").attributes & kDirectory, quint32{kDirectory});

    const Listing txt = list(*fs, pathOf(tree, "*.txt"));
    ASSERT_EQ(txt.opened.status, OpenStatus::Opened);
    // notes.txt, LETTER.TXT and the directory sub.txt: the pattern ignores case and applies to
    // directories as well, and here it leaves out the dot entries.
    EXPECT_EQ(txt.entries.size(), 3U);
    EXPECT_TRUE(txt.entries.count("LETTER.TXT"));
    EXPECT_EQ(txt.infos.at("notes.txt").size, 12);
    EXPECT_EQ(txt.infos.at("LETTER.TXT").size, 7);

    // With matchAll the pattern has no say, so all six come back.
    const Listing everything = list(*fs, pathOf(tree, "nothing-like-it"), true);
    EXPECT_EQ(everything.entries.size(), 6U);
}

TEST(PosixFileSystem, NothingFoundWhenNothingMatchesMissingWhenTheDirectoryIsNotThere) {
    TempTree tree;
    tree.file("notes.txt");
    auto fs = makePosixFileSystem();
    // The directory is there and readable, so this is not Missing; there is just no enumeration to
    // read.
    const OpenResult none = fs->open(pathOf(tree, "*.doc"), false);
    EXPECT_EQ(none.status, OpenStatus::NothingFound);
    EXPECT_FALSE(none.enumeration);
    // An empty pattern matches nothing, not everything.
    EXPECT_EQ(fs->open(pathOf(tree, ""), false).status, OpenStatus::NothingFound);

    const SearchPath gone = makeTopSearchPath(tree.rootText() + "/missing", "*.*");
    const OpenResult missing = fs->open(gone, false);
    EXPECT_EQ(missing.status, OpenStatus::Missing);
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_EQ(fs->openForSubdirectories(gone).status, OpenStatus::Missing);
    const SearchPath notADirectory = makeTopSearchPath(tree.rootText() + "/notes.txt", "*.*");
    const OpenResult file = fs->open(notADirectory, false);
    EXPECT_EQ(file.status, OpenStatus::Missing);
    // The status is the same as for a path that does not exist; only the reason tells the two
    // apart.
    EXPECT_EQ(file.reason, "Not a directory");
}

TEST(PosixFileSystem, AttributeBits) {
    TempTree tree;
    tree.file("plain");
    // Mode 0444 has no write bit for anybody, which is to show as kReadOnly.
    tree.file("locked", 0, {}, 0444);
    tree.file(".hidden");
    tree.dir("folder");
    tree.fifo("pipe");
    auto fs = makePosixFileSystem();
    const Listing l = list(*fs, pathOf(tree, "*"));
    // Compared whole, without a mask, so that a stray extra bit fails the test too.
    EXPECT_EQ(l.entries.at("plain").attributes, quint32{kArchive});
    EXPECT_EQ(l.entries.at("locked").attributes, quint32{kArchive | kReadOnly});
    EXPECT_EQ(l.entries.at(".hidden").attributes, quint32{kArchive | kHidden});
    EXPECT_EQ(l.entries.at("folder").attributes, quint32{kDirectory});
    // The leading dot makes ".." hidden as well. The mask leaves aside its other bits, which
    // depend on the directory above the tree.
    EXPECT_EQ(l.entries.at("..").attributes & (kDirectory | kHidden),
              quint32{kDirectory | kHidden});
    // A FIFO without a writer would block any open() for ever: the listing only looks at it.
    EXPECT_EQ(l.entries.at("pipe").attributes, quint32{kSystem});
    EXPECT_EQ(l.infos.at("pipe").status, FileInfo::Status::Ok);
}

TEST(PosixFileSystem, SymbolicLinks) {
    TempTree tree;
    // An old time, so that the time of the link itself, made just now, cannot pass for the
    // target's.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5), Qt::UTC);
    tree.file("target.bin", 4096, old);
    tree.dir("folder");
    tree.symlink("target.bin", "to-file");
    tree.symlink("folder", "to-folder");
    tree.symlink("nowhere", "dangling");
    // A link to itself can never be resolved, yet it must still be listed and looked up.
    tree.symlink("loop", "loop");
    auto fs = makePosixFileSystem();
    const Listing l = list(*fs, pathOf(tree, "*"));

    // The entry is marked as a link, but its attributes, size and time are those of the target.
    EXPECT_TRUE(l.entries.at("to-file").isSymlink);
    EXPECT_EQ(l.entries.at("to-file").attributes, quint32{kArchive});
    EXPECT_EQ(l.infos.at("to-file").size, 4096);
    EXPECT_EQ(l.infos.at("to-file").mtime, old.toSecsSinceEpoch());

    EXPECT_TRUE(l.entries.at("to-folder").isSymlink);
    EXPECT_EQ(l.entries.at("to-folder").attributes, quint32{kDirectory});

    // With no target to describe, the link stands for itself. lstat does not follow it, and its
    // size is the length of the text it holds, 7 for "nowhere".
    struct stat own {};
    ASSERT_EQ(::lstat(tree.path("dangling").c_str(), &own), 0);
    EXPECT_TRUE(l.entries.at("dangling").isSymlink);
    EXPECT_EQ(l.entries.at("dangling").attributes & kDirectory, 0U);
    EXPECT_EQ(l.infos.at("dangling").status, FileInfo::Status::Ok);
    EXPECT_EQ(l.infos.at("dangling").size, static_cast<qint64>(own.st_size));
    EXPECT_EQ(l.infos.at("loop").status, FileInfo::Status::Ok);
}

TEST(PosixFileSystem, NonUtf8NameKeepsItsBytesAndSize) {
    TempTree tree;
    tree.file("caf\xe9.txt", 321);
    auto fs = makePosixFileSystem();
    const Listing l = list(*fs, pathOf(tree, "*.txt"));
    // The name matches *.txt although one of its bytes is not UTF-8.
    ASSERT_EQ(l.entries.size(), 1U);
    const DirEntry& entry = l.entries.begin()->second;
    EXPECT_EQ(entry.rawName, QByteArray("caf\xe9.txt"));
    EXPECT_EQ(entry.name, QString::fromUtf8("caf\xef\xbf\xbd.txt"));
    EXPECT_EQ(l.infos.begin()->second.size, 321);
}

TEST(PosixFileSystem, LookupWithoutCachedStatus) {
    TempTree tree;
    tree.file("kept", 55);
    tree.file("removed", 1);
    tree.symlink("nowhere", "dangling");
    auto fs = makePosixFileSystem();
    OpenResult opened = fs->open(pathOf(tree, "*"), false);
    ASSERT_TRUE(opened.enumeration);
    DirEntry kept;
    // An entry made by hand carries only its name, so lookup() has to ask the file system about
    // that name in the enumeration's directory.
    kept.rawName = "kept";
    EXPECT_EQ(fs->lookup(*opened.enumeration, kept).size, 55);
    tree.remove("removed");
    DirEntry removed;
    removed.rawName = "removed";
    EXPECT_EQ(fs->lookup(*opened.enumeration, removed).status, FileInfo::Status::Vanished);
    DirEntry dangling;
    dangling.rawName = "dangling";
    // Following this link fails just as for the removed file, but the link itself is still there,
    // so it must not count as vanished.
    EXPECT_EQ(fs->lookup(*opened.enumeration, dangling).status, FileInfo::Status::Ok);
}

TEST(PosixFileSystem, EntryRemovedAfterReadingIsVanished) {
    TempTree tree;
    tree.file("xa");
    tree.file("xb");
    auto fs = makePosixFileSystem();
    OpenResult opened = fs->open(pathOf(tree, "x?"), false);
    ASSERT_TRUE(opened.enumeration);
    // The first entry is read ahead by open(); the other is read by next(), after the removal.
    DirEntry first;
    ASSERT_TRUE(opened.enumeration->next(first));
    // The order of a directory is not fixed, so the test removes whichever of the two has not been
    // given yet.
    tree.remove(first.rawName == "xa" ? "xb" : "xa");
    DirEntry second;
    // The name still comes, although its file is gone; only the lookup reveals that.
    ASSERT_TRUE(opened.enumeration->next(second));
    EXPECT_EQ(fs->lookup(*opened.enumeration, second).status, FileInfo::Status::Vanished);
    // The removal of the one must not affect the other.
    EXPECT_EQ(fs->lookup(*opened.enumeration, first).status, FileInfo::Status::Ok);
}

TEST(PosixFileSystem, SubdirectoryScanGivesTypesOnly) {
    TempTree tree;
    tree.file("file.txt", 0, {}, 0444);
    tree.dir("folder");
    tree.symlink("folder", "to-folder");
    auto fs = makePosixFileSystem();
    // No name here matches *.doc. The scan for subdirectories has to give them all the same, or
    // folders below would be missed.
    OpenResult opened = fs->openForSubdirectories(pathOf(tree, "*.doc"));
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    std::map<QByteArray, DirEntry> entries;
    DirEntry entry;
    while (opened.enumeration->next(entry)) {
        entries[entry.rawName] = entry;
    }
    // Three made above and the two dot entries.
    EXPECT_EQ(entries.size(), 5U);
    EXPECT_EQ(entries.at("folder").attributes, quint32{kDirectory});
    EXPECT_TRUE(entries.at("to-folder").isSymlink);
    // Only the directory bit is checked: the file is read-only, but this scan does not promise to
    // tell.
    EXPECT_EQ(entries.at("file.txt").attributes & kDirectory, 0U);
}

TEST(PosixFileSystem, DeviceAndInodeOfTheDirectory) {
    TempTree tree;
    auto fs = makePosixFileSystem();
    OpenResult opened = fs->open(pathOf(tree, "*.*"), false);
    ASSERT_TRUE(opened.enumeration);
    struct stat st {};
    // A separate stat of the same path gives the values to compare with.
    ASSERT_EQ(::stat(tree.root().c_str(), &st), 0);
    EXPECT_EQ(opened.enumeration->device(), st.st_dev);
    EXPECT_EQ(opened.enumeration->inode(), st.st_ino);
    EXPECT_FALSE(opened.enumeration->hasRealAlternateNames());
}

// Root reads every directory, so the open runs in a child that has given up root's rights.
TEST(PosixFileSystem, UnreadableDirectoryGivesTheReason) {
    TempTree tree;
    tree.dir("closed", 0700);
    tree.file("closed/inside.txt");
    // The child reports through this pipe, because a failed expectation there would not reach the
    // parent's test result.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit on each path below, so neither exit handlers nor the destructor of
    // its copy of `tree` run in it. Groups go before the user id, as after setuid the right to
    // change them is gone.
    if (child == 0) {
        ::close(pipeFds[0]);
        // As root, become nobody (as setpriv --reuid=nobody would); otherwise a mode suffices.
        const bool dropped = ::getuid() == 0 && ::setgroups(0, nullptr) == 0 &&
                             ::setgid(65534) == 0 && ::setuid(65534) == 0;
        // As nobody, the child is shut out by mode 0700 of a directory that root owns. An ordinary
        // user owns the directory, so its mode must drop to 0 to shut the owner out too.
        if (!dropped && ::chmod(tree.path("closed").c_str(), 0) != 0) {
            ::_exit(2);
        }
        auto fs = makePosixFileSystem();
        const OpenResult opened =
            fs->open(makeTopSearchPath(tree.rootText() + "/closed", "*.*"), false);
        // The status as a number, a blank and the reason, the form the parent compares with at the
        // end.
        const QByteArray report =
            QByteArray::number(static_cast<int>(opened.status)) + ' ' + opened.reason.toUtf8();
        const ssize_t written = ::write(pipeFds[1], report.constData(), report.size());
        ::_exit(written == report.size() ? 0 : 3);
    }
    ::close(pipeFds[1]);
    char buffer[256] = {};
    // The parent has closed its own write end, so a child that dies without a report gives 0 here
    // instead of an endless wait. One byte less than the zeroed buffer keeps the text terminated.
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer - 1);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(tree.path("closed").c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    // 2 means that the directory could not be closed to the child, 3 that the report was not
    // written in full.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_GT(got, 0);
    EXPECT_EQ(QByteArray(buffer),
              QByteArray::number(static_cast<int>(OpenStatus::Unreadable)) + " Permission denied");
}

// A file system mounted for one test, and unmounted when the object goes.
class Mounted {
  public:
    // Mounts nothing itself: create it right after the mount has succeeded, since its destructor
    // unmounts in any case.
    explicit Mounted(std::string dir) : dir_(std::move(dir)) {}
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    // MNT_DETACH takes the mount out of the tree at once, even while something still has a file
    // open in it.
    ~Mounted() { ::umount2(dir_.c_str(), MNT_DETACH); }

  private:
    std::string dir_;
};

// True only for exit status 0. The command goes through the shell, which the builtin `command -v`
// needs, and its output is thrown away.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The directory of `name` below an open parent, opened as a listing opens it.
OpenResult openBelow(FileSystem& fs, const OpenResult& parent, const QString& parentPrefix,
                     const QByteArray& name) {
    // Goes by the parent's descriptor and the raw name, so the parent must have an enumeration,
    // and it must still be open.
    return fs.open(makeSubSearchPath(parentPrefix, "*.*", parent.enumeration->fd(), name), false);
}

// The alternate names of a directory's files, by name.
std::map<QByteArray, QString> alternateNames(const OpenResult& opened) {
    std::map<QByteArray, QString> names;
    DirEntry entry;
    // Reads the enumeration to its end, so a second call on the same result would find nothing.
    // Its descriptor can still serve openBelow.
    while (opened.enumeration->next(entry)) {
        if ((entry.attributes & kDirectory) == 0) {
            names[entry.rawName] = entry.alternateName;
        }
    }
    return names;
}

// Real 8.3 names wherever VFAT lies in the tree, whatever lies above it or below it, though the
// file system is asked about only where the device changes: VFAT mounted in a folder of another
// file system, a folder of the VFAT itself, tmpfs mounted in it, and back in the VFAT.
TEST(PosixFileSystem, RealShortNamesWhereverVfatIsMounted) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a VFAT image needs root";
    }
    if (!run("command -v mkfs.vfat")) {
        GTEST_SKIP() << "mkfs.vfat (dosfstools) is missing";
    }
    TempTree tree;
    tree.file("Top level long name.txt");
    tree.dir("stick");
    // The image lies in the tree beside its mount point, and -C creates it with 2048 blocks of 1
    // KiB, 2 MiB.
    const std::string image = tree.path("stick.img");
    ASSERT_TRUE(run("mkfs.vfat -C " + image + " 2048"));
    // "quiet": the fixture's chmod, which FAT cannot store, is let pass.
    if (!run("mount -o loop,quiet " + image + " " + tree.path("stick"))) {
        GTEST_SKIP() << "this system mounts no VFAT image (no vfat in the kernel, or no loop "
                        "device)";
    }
    // Declared after `tree` and before `ram`, so that the end of the test undoes things in
    // reverse: first the tmpfs, then the VFAT it lies in, then the tree.
    const Mounted stick(tree.path("stick"));
    tree.file("stick/Long File Name.txt");
    tree.file("stick/folder/Another Long Name.txt");
    tree.dir("stick/ram");
    ASSERT_EQ(::mount("tmpfs", tree.path("stick/ram").c_str(), "tmpfs", 0, "size=1m"), 0);
    const Mounted ram(tree.path("stick/ram"));
    tree.file("stick/ram/Long tmpfs name.txt");
    tree.file("stick/ram/deeper/Deeper long name.txt");

    auto fs = makePosixFileSystem();
    const QString top = tree.rootText() + '/';
    const OpenResult root = fs->open(pathOf(tree, "*.*"), false);
    ASSERT_TRUE(root.enumeration);
    EXPECT_FALSE(root.enumeration->hasRealAlternateNames());
    // The file must be listed, as at() throws otherwise, but with an empty alternate name.
    EXPECT_EQ(alternateNames(root).at("Top level long name.txt"), "");

    const OpenResult onStick = openBelow(*fs, root, top, "stick");
    ASSERT_TRUE(onStick.enumeration);
    EXPECT_TRUE(onStick.enumeration->hasRealAlternateNames());
    // VFAT's own short name: six characters without the blanks, ~1, and the extension, in
    // capitals.
    EXPECT_EQ(alternateNames(onStick).at("Long File Name.txt"), "LONGFI~1.TXT");

    const QString stickPrefix = top + "stick/";
    {
        // Same device as its parent, so the answer found for the parent has to carry over.
        const OpenResult folder = openBelow(*fs, onStick, stickPrefix, "folder");
        ASSERT_TRUE(folder.enumeration);
        EXPECT_TRUE(folder.enumeration->hasRealAlternateNames());
        EXPECT_EQ(alternateNames(folder).at("Another Long Name.txt"), "ANOTHE~1.TXT");
    }
    {
        // The device changes here, and the parent's yes must not be passed on.
        const OpenResult inRam = openBelow(*fs, onStick, stickPrefix, "ram");
        ASSERT_TRUE(inRam.enumeration);
        EXPECT_FALSE(inRam.enumeration->hasRealAlternateNames());
        EXPECT_EQ(alternateNames(inRam).at("Long tmpfs name.txt"), "");
        // A no has to carry over to a folder of the same device just as a yes does.
        const OpenResult deeper = openBelow(*fs, inRam, stickPrefix + "ram/", "deeper");
        ASSERT_TRUE(deeper.enumeration);
        EXPECT_FALSE(deeper.enumeration->hasRealAlternateNames());
    }
    // Opened once more from the VFAT after the tmpfs: an answer remembered only from the last
    // directory opened would be wrong here.
    const OpenResult again = openBelow(*fs, onStick, stickPrefix, "folder");
    ASSERT_TRUE(again.enumeration);
    EXPECT_TRUE(again.enumeration->hasRealAlternateNames());
}

}  // namespace
}  // namespace ostrivel
