// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/browse_source.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "engine/common/errors.h"
#include "engine/fs/file_system.h"
#include "engine/fs/mount_table.h"
#include "engine/fs/reader_count.h"
#include "engine/fs/search_path.h"
#include "engine/read_ahead/parallel_calls.h"
#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

// Entries read before the links among them are looked up together: enough links to keep the
// lookups overlapping, few enough that a list fills soon.
constexpr std::size_t kBatch = 256;

// The window's lists read through the engine's file system, as the walk does: one reader of
// directories for the whole program. The directory's read says each entry's type but a link's;
// the links of a batch are looked up on up to `jobs` threads, so that on a share a folder of
// thousands of links waits for their round trips side by side, not one after another.
class FileSystemDirectoryReader : public DirectoryReader {
  public:
    FileSystemDirectoryReader(FileSystem& fileSystem, const QString& directory, int jobs)
        : fileSystem_(fileSystem), path_(directory), jobs_(jobs) {
        OpenResult opened =
            fileSystem_.openForSubdirectories(makeTopSearchPath(directory, QStringLiteral("*")));
        if (opened.status == OpenStatus::Missing || opened.status == OpenStatus::Unreadable) {
            throw EngineError(QCoreApplication::translate("ostrivel::BrowseSource",
                                                          "Cannot read %1: %2",
                                                          "a folder, then the reason")
                                  .arg(displayPath(directory), opened.reason));
        }
        directory_ = std::move(opened.enumeration);
    }

    bool next(BrowseEntry& out) override {
        if (at_ == read_.size() && !readBatch()) {
            return false;
        }
        out = std::move(read_[at_++]);
        return true;
    }

  private:
    // The next entries into `read_`; false at the end of the directory.
    bool readBatch() {
        read_.clear();
        at_ = 0;
        if (!directory_ || ended_) {
            finish();
            return false;
        }
        entries_.clear();
        links_.clear();
        DirEntry entry;
        while (entries_.size() < kBatch) {
            if (!directory_->next(entry)) {
                ended_ = true;
                break;
            }
            if (entry.rawName == "." || entry.rawName == "..") {
                continue;
            }
            BrowseEntry& shown = read_.emplace_back();
            shown.name = pathFromBytes(entry.rawName);
            if (entry.isSymlink) {
                links_.push_back(entries_.size());
            } else {
                shown.isDirectory = fileSystem_.leadsToDirectory(*directory_, entry);
            }
            entries_.push_back(std::move(entry));
        }
        callInParallel(links_.size(), jobs_, [this](std::size_t i) {
            const std::size_t at = links_[i];
            read_[at].isDirectory = fileSystem_.leadsToDirectory(*directory_, entries_[at]);
        });
        if (!read_.empty()) {
            return true;
        }
        return readBatch();
    }

    // At the end: an error that cut the reading short is told once, after what was read.
    void finish() {
        if (!directory_) {
            return;
        }
        const QString error = directory_->readError();
        directory_.reset();
        if (!error.isEmpty()) {
            throw EngineError(
                QCoreApplication::translate("ostrivel::BrowseSource", "Cannot read %1: %2")
                    .arg(displayPath(path_), error));
        }
    }

    FileSystem& fileSystem_;
    QString path_;
    int jobs_;
    std::unique_ptr<DirectoryEnumeration> directory_;
    std::vector<DirEntry> entries_;   // the batch as read
    std::vector<std::size_t> links_;  // where the links among them are
    std::vector<BrowseEntry> read_;   // the batch as shown, given from `at_` on
    std::size_t at_ = 0;
    bool ended_ = false;
};

// Reads the lists through `fileSystem`; an automatic count looks links up on kShareReaders
// threads where the file system says the directory lies on a share, one after another elsewhere.
class FileSystemBrowseSource : public BrowseSource {
  public:
    FileSystemBrowseSource(std::unique_ptr<FileSystem> fileSystem, ReaderCount readers)
        : fileSystem_(std::move(fileSystem)), readers_(readers) {}

    std::vector<Drive> drives() override { return drivesOf(systemMounts(), volumeLabels()); }

    std::unique_ptr<DirectoryReader> open(const QString& directory) override {
        ReaderCount readers = readers_;
        if (readers.isAutomatic()) {
            const FileSystemKind kind =
                fileSystem_->kindOf(makeTopSearchPath(directory, QStringLiteral("*")));
            readers = waitsOnEveryRead(kind) ? kShareReaders : ReaderCount::callerOnly();
        }
        return std::make_unique<FileSystemDirectoryReader>(*fileSystem_, directory,
                                                           readers.callsAtOnce());
    }

  private:
    std::unique_ptr<FileSystem> fileSystem_;
    ReaderCount readers_;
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

std::vector<Drive> drivesOf(const std::vector<Mount>& mounts,
                            const QHash<QString, QString>& labels) {
    std::vector<Drive> drives;
    drives.reserve(mounts.size());
    for (const Mount& mount : mounts) {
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
    return makeBrowseSource(makePosixFileSystem(), ReaderCount::automatic());
}

std::unique_ptr<BrowseSource> makeBrowseSource(std::unique_ptr<FileSystem> fileSystem,
                                               ReaderCount readers) {
    return std::make_unique<FileSystemBrowseSource>(std::move(fileSystem), readers);
}

}  // namespace ostrivel
