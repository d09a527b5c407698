// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFlags>
#include <QtGlobal>

namespace ostrivel {

// What kind of entry a name is: its own kind, so a symbolic link is a Symlink whatever it
// leads to.
enum class EntryType : quint8 {
    Unknown,  // neither the entry type nor a status call told
    Regular,
    Directory,
    Symlink,
    Fifo,
    Socket,
    CharacterDevice,
    BlockDevice,
};

// The facts of a file a lookup may read beyond those every listing needs (names, type, size and
// modification time). A run asks only for those its outputs show, so a lookup asks the file
// system for no more, and a row keeps no more.
enum class FileFact : quint16 {
    Mode = 1 << 0,        // permission bits, with the set-id and sticky bits
    Owner = 1 << 1,       // the owner's and the group's ids
    LinkCount = 1 << 2,   // hard links
    Identity = 1 << 3,    // inode and device
    BirthTime = 1 << 4,   // where the file system keeps it
    AccessTime = 1 << 5,  // where the file system keeps it
    LinkTarget = 1 << 6,  // the text of a symbolic link (readlink), for links only
};
Q_DECLARE_FLAGS(FileFacts, FileFact)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileFacts)

// A moment as the file system keeps it: seconds since the epoch (negative before 1970) and the
// nanoseconds after them.
struct FileTime {
    qint64 seconds = 0;
    quint32 nanoseconds = 0;
    friend bool operator==(const FileTime&, const FileTime&) = default;
};

// The asked-for facts of one file, as the lookup found them. `known` tells which hold: those
// asked for that the file system gave (statx's mask says which it has; a birth time is missing
// on many, a link target on everything but a link).
struct FileDetails {
    FileFacts known;
    quint32 mode = 0;  // st_mode with the type bits
    quint32 owner = 0;
    quint32 group = 0;
    quint64 links = 0;
    quint64 inode = 0;
    quint64 device = 0;  // dev_t: makedev(major, minor)
    FileTime birth;
    FileTime access;
    QByteArray linkTarget;  // the link's bytes, exactly as readlink gives them
};

}  // namespace ostrivel
