// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/fs/file_system.h"
#include "engine/fs/reader_count.h"

namespace ostrivel {

// How far reading runs ahead of the listing.
struct ReadAheadBounds {
    // Threads that read directories ahead; 0 reads every directory on the caller's thread, at
    // the moment it is asked for.
    int threads = 0;
    // Directories read ahead of the walk's next one: the next ones it will ask for are read
    // when fewer than this many of those read ahead come before them.
    int directoriesAhead = 0;
    // Directories read ahead and not yet asked for, at most.
    int directoriesHeld = 0;
    // Matching entries a directory holds before its reading waits for them to be taken.
    int entriesHeld = 512;
    // Matching entries all directories read ahead hold together, at most.
    int entriesHeldInAll = 0;
    // All `threads` read where the run's top lies on a network share or a file system in user
    // space; elsewhere the caller reads alone, unless the disk's cache turns out cold.
    bool automatic = false;
};

// The bounds for `readers`: an automatic count chooses per run, by the kind of file system its
// top lies on and, on a local disk, by whether its first directories come from the cache.
ReadAheadBounds readAheadBounds(ReaderCount readers);

// A file system over another that reads each directory once for both the listing and the walk
// below it, and, with threads, reads ahead the directories the walk will visit next, in its
// order (subdirectories in name order, depth first), looking up their entries as it goes. What
// the walk and the listing see is what `inner` would give them when asked in turn, at the
// moment the directory was read: a directory that is gone or unreadable by then says so when
// the walk reaches it. A request that was not foreseen is read when it comes.
class ReadAheadFileSystem : public FileSystem {
  public:
    // A run whose top lies on a share (as `inner`'s kindOf says) reads it through `shares` where
    // one is given, whose reads that hang hold neither the run nor its process.
    ReadAheadFileSystem(FileSystem& inner, ReadAheadBounds bounds, FileSystem* shares = nullptr);
    ~ReadAheadFileSystem() override;
    ReadAheadFileSystem(const ReadAheadFileSystem&) = delete;
    ReadAheadFileSystem& operator=(const ReadAheadFileSystem&) = delete;

    OpenResult open(const SearchPath& path, bool matchAll) override;
    OpenResult openForSubdirectories(const SearchPath& path) override;
    OpenResult openAll(const SearchPath& path) override;
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override;
    std::int64_t diskReads() const override { return inner_.diskReads(); }
    FileSystemKind kindOf(const SearchPath& path) override { return inner_.kindOf(path); }
    void askFor(FileFacts facts) override;

    // Ends the reading of a run: what was read ahead is dropped and its directories closed, and
    // the threads stop what they are reading; returns once none of them is reading any more.
    void endRun() noexcept;

    class Impl;

  private:
    FileSystem& inner_;
    std::unique_ptr<Impl> impl_;
};

// Ends the reading of a run on every path out of the scope.
class ReadAheadRun {
  public:
    explicit ReadAheadRun(ReadAheadFileSystem& fileSystem) : fileSystem_(fileSystem) {}
    ReadAheadRun(const ReadAheadRun&) = delete;
    ReadAheadRun& operator=(const ReadAheadRun&) = delete;
    ~ReadAheadRun() { fileSystem_.endRun(); }

  private:
    ReadAheadFileSystem& fileSystem_;
};

}  // namespace ostrivel
