// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <memory>

#include "engine/common/copied_ptr.h"
#include "engine/fs/file_facts.h"
#include "engine/fs/search_path.h"

namespace ostrivel {

// Attribute bits of a directory entry.
enum Attribute : quint32 {
    kReadOnly = 1,
    kHidden = 2,
    kSystem = 4,
    kDirectory = 16,
    kArchive = 32,
};

// What the second lookup of a file found: of a link, its target's size, time and details (a
// dangling link's own), and the link's own type.
struct FileInfo {
    enum class Status : quint8 { Ok, Vanished, Failed };
    Status status = Status::Failed;
    qint64 size = 0;
    qint64 mtime = 0;  // seconds since the epoch, st_mtime
    QString reason;    // the system's reason when Failed
    quint32 mtimeNanoseconds = 0;
    EntryType type = EntryType::Unknown;  // Unknown where the lookup did not tell
    // The facts the file system was asked for beyond these (FileSystem::askFor); none when
    // none were asked for, so an entry of a plain listing carries one pointer more, no more.
    CopiedPtr<FileDetails> details = nullptr;
};

// One entry of an open directory.
struct DirEntry {
    QByteArray rawName;     // the name's bytes as the file system has them
    QString name;           // decoded for display and sorting (U+FFFD for bytes not UTF-8)
    QString alternateName;  // real 8.3 name where the file system keeps one (VFAT), else empty
    // Attribute bits; a symbolic link to a directory has kDirectory. A directory itself has
    // only kDirectory and kHidden, except on VFAT, where it has its real bits.
    quint32 attributes = 0;
    bool isSymlink = false;
    // The entry's own kind, from the directory's entry type or, where that does not tell, the
    // status call.
    EntryType type = EntryType::Unknown;
    // The lookup's answer when the enumeration already has it: the status call that gave the
    // attributes also gave the size and time, so a FileSystem need not ask the disk again.
    bool infoKnown = false;
    FileInfo info;
    // The status call is still to be made, by FileSystem::completeEntry: an entry read through
    // openAllDeferred, whose attributes so far are those its entry type tells.
    bool statusPending = false;
};

// Why a directory gave no enumeration.
enum class OpenStatus {
    Opened,        // at least one entry matched
    NothingFound,  // the directory was read and nothing in it matched the pattern
    Missing,       // the directory is not there (gone, or not a directory); `reason` tells which
    Unreadable,    // the directory exists but cannot be read; `reason` tells why
};

// Subdirectories a walk enters: not "." or "..", no other name beginning with a dot, and no
// symbolic link, so a link can lead neither out of the tree nor round in a loop.
inline bool isWalkedSubdirectory(const DirEntry& entry) {
    return (entry.attributes & kDirectory) != 0 && !entry.rawName.startsWith('.') &&
           !entry.isSymlink;
}

// An open directory, owned by its RAII object: destroying it closes the directory, on every path.
class DirectoryEnumeration {
  public:
    virtual ~DirectoryEnumeration() = default;
    // The next matching entry; false at the end. The first matching entry comes first.
    virtual bool next(DirEntry& entry) = 0;
    // Descriptor of the open directory, for lookups and for opening subdirectories below it.
    virtual int fd() const = 0;
    // Device and inode of the directory itself, so the walk can refuse to enter it twice.
    virtual dev_t device() const = 0;
    virtual ino_t inode() const = 0;
    // True where the file system keeps real 8.3 names (VFAT); elsewhere they are generated.
    virtual bool hasRealAlternateNames() const = 0;
    // Why the enumeration ended before the directory's last entry (an I/O error while reading
    // it); empty when every entry was read.
    virtual QString readError() const { return {}; }
};

}  // namespace ostrivel
