// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "engine/fs/directory_calls.h"
#include "engine/fs/directory_enumeration.h"
#include "engine/fs/search_path.h"

namespace ostrivel {

// What kind of file system a directory lies on, for what reading it costs and gives.
enum class FileSystemKind {
    LocalDisk,  // a warm read answers at once
    Vfat,       // a local disk that keeps real 8.3 names and the attribute bits
    Share,      // a network share or a file system in user space: every read waits for a server
    Unknown,    // the system could not say: read as a share is, where a read may wait
};

// Whether every read of a directory on `kind` may wait for a server.
constexpr bool waitsOnEveryRead(FileSystemKind kind) {
    return kind == FileSystemKind::Share || kind == FileSystemKind::Unknown;
}

struct OpenResult {
    OpenStatus status = OpenStatus::NothingFound;
    QString reason;                                     // the system's reason for Unreadable
    std::unique_ptr<DirectoryEnumeration> enumeration;  // set when Opened
};

// The file system as the engine sees it. The real one reads POSIX directories; tests may put
// their own in its place to bring about errors that a real tree cannot show.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Opens the directory of `path`; with `matchAll` every entry is enumerated, otherwise only
    // those matching `path.pattern`.
    virtual OpenResult open(const SearchPath& path, bool matchAll) = 0;
    // Every entry with only what a walk needs to find subdirectories: the names, kDirectory for
    // directories, isSymlink for links, whose targets are not looked at (so a link to a
    // directory has no kDirectory here), and no other attribute bits. Where the file system
    // reports entry types this costs no status call per entry.
    virtual OpenResult openForSubdirectories(const SearchPath& path) { return open(path, true); }
    // Every entry, for one reading that serves both the listing of the directory and the walk
    // below it: the entries matching `path.pattern` as `open` gives them, the others with at
    // least the directory bit and isSymlink, where possible without a status call.
    virtual OpenResult openAll(const SearchPath& path) { return open(path, true); }
    // As openAll, but the entries that want a status call may come without it, statusPending
    // set, for completeEntry to make: on several threads at once where each call waits for a
    // server.
    virtual OpenResult openAllDeferred(const SearchPath& path) { return openAll(path); }
    // Makes the status call an entry of `dir` was given without; safe on several threads at
    // once for entries of the same directory.
    virtual void completeEntry(const DirectoryEnumeration& dir, DirEntry& entry) {
        (void)dir;
        entry.statusPending = false;
    }
    // The second lookup: size and time of `entry` (a link's target; a dangling link's own).
    virtual FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) = 0;
    // Whether `entry`, as openForSubdirectories gave it, leads to a directory, a symbolic link
    // followed to its target: what a browsing list shows as a folder.
    virtual bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) {
        (void)dir;
        return (entry.attributes & kDirectory) != 0;
    }
    // Blocks the calling thread has read from a disk so far: a reading that adds to them found
    // the cache cold. 0 where nothing tells.
    virtual std::int64_t diskReads() const { return 0; }
    // Ends at once every wait for a server in progress, each call then failing, and lets none
    // begin until resumeWaits(): a run that ends must not wait for a read that hangs.
    virtual void stopWaits() {}
    virtual void resumeWaits() {}
    // Makes ready what reading on `threads` threads at once will need, before the run begins.
    virtual void prepare(int threads) { (void)threads; }
    // The kind of file system the directory of `path` lies on: each file system says, so one
    // over another passes the question on and a test's says what the test chooses.
    virtual FileSystemKind kindOf(const SearchPath& path) = 0;
    // The facts beyond size and time that lookups read from now on, into FileInfo::details: a
    // run asks for what its outputs show before it opens its first directory. A file system that
    // has no more to tell may ignore it.
    virtual void askFor(FileFacts facts) { (void)facts; }
};

// The POSIX file system: getdents64, statx relative to the directory's descriptor, and the VFAT
// ioctls for real short names and attribute bits.
std::unique_ptr<FileSystem> makePosixFileSystem();

// The same over a network share or a file system in user space: every call is made in a reader
// process of its own (makeReaderProcessCalls), so a share that stops answering holds neither
// the run nor its process; a call that waits past `bound` fails with "did not answer within
// N s".
std::unique_ptr<FileSystem> makeSharePosixFileSystem(AnswerBound bound);

}  // namespace ostrivel
