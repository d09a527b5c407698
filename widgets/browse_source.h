#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ostrivel {

// One entry of the drive box: a mounted file system that holds files.
struct Drive {
    QString mountPoint;  // as the system names it, "/" for the root
    QString label;       // the volume label, else the device or source it was mounted from

    // What the drive box shows: the mount point, then the label in brackets.
    QString caption() const;
    friend bool operator==(const Drive&, const Drive&) = default;
};

// What the browsing controls read from the file system. The window reads through this seam so
// that tests can present drives that fail, which a real system cannot be made to do on demand.
class BrowseSource {
  public:
    virtual ~BrowseSource() = default;
    // The mounted file systems, sorted by mount point.
    virtual std::vector<Drive> drives() = 0;
    // Names of the subdirectories of `directory`, sorted. Throws EngineError when the directory
    // cannot be read.
    virtual QStringList subdirectories(const QString& directory) = 0;
    // Names of the entries of `directory` that are not directories (hidden ones too), sorted.
    // Throws EngineError when the directory cannot be read.
    virtual QStringList files(const QString& directory) = 0;
};

std::unique_ptr<BrowseSource> makeSystemBrowseSource();

// The drives of a /proc/self/mountinfo text. File systems that hold no files of their own
// (proc, sysfs, cgroup, devpts and the like) and everything mounted below /proc, /sys and /dev
// are left out; where one mount point is mounted twice the later mount, which hides the earlier,
// wins. `labels` maps a device path to its volume label.
std::vector<Drive> parseMountInfo(const QByteArray& mountInfo,
                                  const QHash<QString, QString>& labels);

// The drive whose mount point is the longest prefix of `directory`; -1 when none is.
int driveOfDirectory(const std::vector<Drive>& drives, const QString& directory);

}  // namespace ostrivel
