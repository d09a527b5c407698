#include "widgets/browse_source.h"

#include <algorithm>
#include <utility>

#include "engine/errors.h"
#include "engine/file_system.h"
#include "engine/mount_table.h"
#include "engine/path_text.h"
#include "engine/search_path.h"

namespace ostrivel {

namespace {

// The window's lists read through the engine's file system, as the walk does: one reader of
// directories for the whole program. A link, or an entry whose type the directory does not give,
// is looked up to tell whether it leads to a directory.
class FileSystemDirectoryReader : public DirectoryReader {
  public:
    FileSystemDirectoryReader(FileSystem& fileSystem, const QString& directory)
        : fileSystem_(fileSystem), path_(directory) {
        OpenResult opened =
            fileSystem_.openForSubdirectories(makeTopSearchPath(directory, QStringLiteral("*")));
        if (opened.status == OpenStatus::Missing || opened.status == OpenStatus::Unreadable) {
            throw EngineError(
                QStringLiteral("Cannot read %1: %2").arg(displayPath(directory), opened.reason));
        }
        directory_ = std::move(opened.enumeration);
    }

    bool next(BrowseEntry& out) override {
        if (!directory_) {
            return false;
        }
        while (directory_->next(entry_)) {
            if (entry_.rawName == "." || entry_.rawName == "..") {
                continue;
            }
            out.isDirectory = fileSystem_.leadsToDirectory(*directory_, entry_);
            out.name = pathFromBytes(entry_.rawName);
            return true;
        }
        if (const QString error = directory_->readError(); !error.isEmpty()) {
            throw EngineError(QStringLiteral("Cannot read %1: %2").arg(displayPath(path_), error));
        }
        return false;
    }

  private:
    FileSystem& fileSystem_;
    QString path_;
    std::unique_ptr<DirectoryEnumeration> directory_;
    DirEntry entry_;
};

class SystemBrowseSource : public BrowseSource {
  public:
    std::vector<Drive> drives() override {
        const QHash<QString, QString> labels = volumeLabels();
        std::vector<Drive> found;
        for (const Mount& mount : systemMounts()) {
            found.push_back({mount.mountPoint, labels.value(mount.source, mount.source)});
        }
        return found;
    }

    std::unique_ptr<DirectoryReader> open(const QString& directory) override {
        return std::make_unique<FileSystemDirectoryReader>(*fileSystem_, directory);
    }

  private:
    std::unique_ptr<FileSystem> fileSystem_ = makePosixFileSystem();
};

}  // namespace

namespace {

// QString's case-insensitive comparison folds each UTF-16 unit and compares unit by unit; over
// ASCII that is tolower, done here without the Unicode tables, which the sort of a directory of a
// million names would otherwise spend seconds in. The rest is left to QString from the first
// unit that is not ASCII, so the order is the same.
int compareFolded(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) {
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        }
        const char16_t lx = x >= u'A' && x <= u'Z' ? x + 32 : x;
        const char16_t ly = y >= u'A' && y <= u'Z' ? y + 32 : y;
        if (lx != ly) {
            return lx < ly ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool browseOrder(const QString& a, const QString& b) {
    const int folded = compareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

QString Drive::caption() const {
    return label.isEmpty() ? mountPoint : QStringLiteral("%1  [%2]").arg(mountPoint, label);
}

std::vector<Drive> parseMountInfo(const QByteArray& mountInfo,
                                  const QHash<QString, QString>& labels) {
    std::vector<Drive> drives;
    for (const Mount& mount : ostrivel::parseMountInfo(mountInfo)) {
        drives.push_back({mount.mountPoint, labels.value(mount.source, mount.source)});
    }
    return drives;
}

int driveOfDirectory(const std::vector<Drive>& drives, const QString& directory) {
    int best = -1;
    qsizetype bestLength = -1;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const QString& mount = drives[i].mountPoint;
        const bool contains = mount == QStringLiteral("/") || directory == mount ||
                              directory.startsWith(mount + u'/');
        if (contains && mount.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = mount.size();
        }
    }
    return best;
}

std::unique_ptr<BrowseSource> makeSystemBrowseSource() {
    return std::make_unique<SystemBrowseSource>();
}

}  // namespace ostrivel
