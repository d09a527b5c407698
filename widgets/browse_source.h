// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "engine/fs/mount_table.h"
#include "engine/fs/reader_count.h"

namespace ostrivel {

class FileSystem;

// One entry of the drive box: a mounted file system that holds files.
struct Drive {
    QString mountPoint;  // as the system names it, "/" for the root
    QString label;       // the volume label, else the device or source it was mounted from

    // What the drive box shows: the mount point, then the label in brackets.
    QString caption() const;
    friend bool operator==(const Drive&, const Drive&) = default;
};

// One entry of a directory as the browsing lists see it.
struct BrowseEntry {
    QString name;              // lossless (path_text.h)
    bool isDirectory = false;  // a link to a directory counts
};

// A directory opened for reading, its entries taken one at a time in the order the file system
// gives them ("." and ".." left out). It is opened on the GUI thread, so that a directory that
// cannot be read is known at once, and may then be read on another thread.
class DirectoryReader {
  public:
    virtual ~DirectoryReader() = default;
    // The next entry into `entry`; false at the end. Throws EngineError when reading fails.
    virtual bool next(BrowseEntry& entry) = 0;
};

// What the browsing controls read from the file system. The window reads through this seam so
// that tests can present drives that fail, which a real system cannot be made to do on demand.
class BrowseSource {
  public:
    virtual ~BrowseSource() = default;
    // The mounted file systems, sorted by mount point.
    virtual std::vector<Drive> drives() = 0;
    // Opens `directory`. Throws EngineError when it cannot be read.
    virtual std::unique_ptr<DirectoryReader> open(const QString& directory) = 0;
};

// The order of the browsing lists: case ignored first, then exact, so the order is total.
bool browseOrder(const QString& a, const QString& b);

std::unique_ptr<BrowseSource> makeSystemBrowseSource();
// The system's drives, and directories read through `fileSystem`, the links in them looked up
// on as many threads as `readers` asks for (automatic: as many as a share needs where the
// directory lies on one, else the caller's alone).
std::unique_ptr<BrowseSource> makeBrowseSource(std::unique_ptr<FileSystem> fileSystem,
                                               ReaderCount readers);

// The drives of `mounts`, in their order, each captioned with its volume label where `labels`
// (device path to label) has one, else with the device it was mounted from.
std::vector<Drive> drivesOf(const std::vector<Mount>& mounts,
                            const QHash<QString, QString>& labels);

// The drive whose mount point is the longest prefix of `directory`; -1 when none is.
int driveOfDirectory(const std::vector<Drive>& drives, const QString& directory);

}  // namespace ostrivel
