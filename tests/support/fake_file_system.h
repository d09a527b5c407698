// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/fs/file_system.h"

namespace ostrivel::testing {

// A file system served from a table, for what a real tree cannot show as root: attribute bits
// of any value, unreadable directories, bind-mount loops, and a count of every enumeration
// opened and released.
//
// Directories are named by absolute paths without a trailing "/". Every directory enumerates
// "." and ".." first, then its entries in the order they were added, as readdir would.
class FakeFileSystem : public FileSystem {
  public:
    struct Entry {
        std::string name;
        std::string alternate = {};  // real 8.3 name, empty for none
        quint32 attributes = kArchive;
        qint64 size = 0;
        qint64 mtime = 0;
        bool symlink = false;
        quint32 mtimeNanoseconds = 0;
        // The entry's own kind; Unknown: a link, a directory or a file as the above say.
        EntryType type = EntryType::Unknown;
        // The facts a lookup gives of those asked for (askFor): `details.known` says which the
        // file has, as a file system that keeps no birth time has none.
        FileDetails details = {};
    };

    // A directory (and its parents, each entered in its parent's entries).
    void dir(const std::string& path);
    // A file in `dirPath`, which is made when missing.
    void file(const std::string& dirPath, Entry entry);
    // `count` files in `dirPath` named F000.TXT, F001.TXT, ... in that order, each of `size`
    // bytes and last written at `mtime`.
    void numberedFiles(const std::string& dirPath, int count, qint64 size, qint64 mtime);
    // A directory entry `path` that leads back to `target`, as a bind mount does: the same
    // device and inode, the same entries.
    void loop(const std::string& path, const std::string& target);
    // Opening `path` fails as an unreadable directory with `reason`.
    void unreadable(const std::string& path, const QString& reason);
    // The second lookup of the file `name` in `dirPath` fails with `reason`.
    void lookupFails(const std::string& dirPath, const std::string& name, const QString& reason);
    // A directory that its parent lists but that is gone when it is opened itself.
    void vanishes(const std::string& path);
    // Every enumeration of `path` that would give more than `entries` entries ("." and ".."
    // count) stops after them with the read error `reason`, as an I/O error in the middle of a
    // directory does.
    void failsAfter(const std::string& path, std::size_t entries, const QString& reason);

    OpenResult open(const SearchPath& path, bool matchAll) override;
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override;
    // Every directory lies on `kind`, whatever its path.
    FileSystemKind kindOf(const SearchPath& path) override;

    FileSystemKind kind = FileSystemKind::LocalDisk;
    // How often kindOf was asked.
    int kindAsked = 0;
    void askFor(FileFacts facts) override { asked = facts; }

    // What the run asked lookups for, as askFor was last told.
    FileFacts asked;

    int opened = 0;
    int released = 0;
    int mostOpenAtOnce = 0;
    int openNow() const { return opened - released; }
    // The canonical directory of every open, in order ("walk /top", "scan /top").
    QStringList openLog;

    void releasedOne(int fd);

  private:
    struct Directory {
        std::vector<Entry> entries;
        ino_t inode = 0;
    };
    std::string resolve(const SearchPath& path) const;
    Directory& makeDir(const std::string& path);

    std::map<std::string, Directory> dirs_;
    std::map<std::string, std::string> loops_;
    std::map<std::string, QString> unreadable_;
    std::set<std::string> vanished_;
    std::map<std::string, QString> lookupFailures_;
    std::map<std::string, std::pair<std::size_t, QString>> failures_;
    std::map<int, std::string> openFds_;
    int nextFd_ = 1000;
    ino_t nextInode_ = 2;
};

}  // namespace ostrivel::testing
