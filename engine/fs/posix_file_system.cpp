// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/common/errors.h"
#include "engine/fs/directory_calls.h"
#include "engine/fs/file_system.h"
#include "engine/fs/vfat_devices.h"
#include "engine/text/path_text.h"
#include "engine/text/wildcard.h"

namespace ostrivel {

namespace {

// Owns one descriptor.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// The blocks directories are read into, kept for the next directories: a fresh block costs more
// than reading a small directory into it, as malloc first sweeps its small free chunks together
// to find room for one this big. Holds a few, enough for the directories being read at once.
class ReadBlocks {
  public:
    static constexpr size_t kSize = size_t{32} * 1024;

    ReadBlocks() { kept_.reserve(kKept); }

    std::unique_ptr<char[]> take() {
        {
            const std::lock_guard lock(m_);
            if (!kept_.empty()) {
                std::unique_ptr<char[]> block = std::move(kept_.back());
                kept_.pop_back();
                return block;
            }
        }
        return std::make_unique_for_overwrite<char[]>(kSize);
    }

    void give(std::unique_ptr<char[]> block) {
        const std::lock_guard lock(m_);
        if (kept_.size() < kKept) {
            kept_.push_back(std::move(block));  // within the room reserved: no allocation
        }
    }

  private:
    static constexpr size_t kKept = 8;
    std::mutex m_;
    std::vector<std::unique_ptr<char[]>> kept_;
};

// The directory's entries straight from getdents64, read in blocks: no DIR stream, whose
// opening alone costs two status calls and two fcntl calls per directory.
class EntryReader {
  public:
    EntryReader(int fd, std::shared_ptr<ReadBlocks> blocks, DirectoryCalls& calls)
        : fd_(fd), blocks_(std::move(blocks)), calls_(calls), buffer_(blocks_->take()) {}
    EntryReader(const EntryReader&) = delete;
    EntryReader& operator=(const EntryReader&) = delete;
    ~EntryReader() { giveBack(); }

    // The next entry, or nullptr at the end or on an error (then `error` is set).
    const struct dirent64* next(int& error) {
        if (at_ == end_) {
            if (!buffer_) {
                return nullptr;
            }
            std::size_t got = 0;
            error = calls_.readEntries(fd_, buffer_.get(), ReadBlocks::kSize, got);
            if (got == 0) {
                // A walk keeps a directory open, read to its end, while it lists the levels
                // below: the buffer goes back now, so depth costs a descriptor and no more.
                giveBack();
                return nullptr;
            }
            at_ = 0;
            end_ = got;
        }
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer_.get() + at_);
        at_ += entry->d_reclen;
        return entry;
    }

  private:
    void giveBack() {
        if (buffer_) {
            blocks_->give(std::move(buffer_));
        }
    }

    int fd_;
    std::shared_ptr<ReadBlocks> blocks_;
    DirectoryCalls& calls_;
    std::unique_ptr<char[]> buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
};

enum class Detail {
    Full,      // attribute bits, link targets and the lookup's size and time
    TypeOnly,  // names and entry types only
    // Every entry: in full those matching the pattern, the others by their entry types
    AllMatchedInFull,
    // As AllMatchedInFull, the status calls left to completeEntry
    AllMatchedDeferred,
};

// What a listing reads of a file's status: no more is asked for, so a file system that must
// fetch each field (a network share) fetches only these and those the run asks for.
constexpr unsigned kStatusFields = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME;

unsigned statusFieldsFor(FileFacts wanted) {
    unsigned mask = kStatusFields;
    if (wanted.testFlag(FileFact::Owner)) {
        mask |= STATX_UID | STATX_GID;
    }
    if (wanted.testFlag(FileFact::LinkCount)) {
        mask |= STATX_NLINK;
    }
    if (wanted.testFlag(FileFact::Identity)) {
        mask |= STATX_INO;
    }
    if (wanted.testFlag(FileFact::BirthTime)) {
        mask |= STATX_BTIME;
    }
    if (wanted.testFlag(FileFact::AccessTime)) {
        mask |= STATX_ATIME;
    }
    return mask;
}

int statusAt(DirectoryCalls& calls, int dirFd, const char* raw, int flags, unsigned mask,
             struct statx& sx) {
    sx = {};
    return calls.status(dirFd, raw, flags | AT_NO_AUTOMOUNT, mask, sx);
}

// The status of `raw` in `dirFd`, following a link; a link whose target cannot be reached gives
// the link's own status. False with `error` set when neither works.
bool statFollowingLinks(DirectoryCalls& calls, int dirFd, const char* raw, bool knownLink,
                        unsigned mask, struct statx& sx, bool& isLink, int& error) {
    isLink = knownLink;
    if (!knownLink) {
        error = statusAt(calls, dirFd, raw, AT_SYMLINK_NOFOLLOW, mask, sx);
        if (error != 0) {
            return false;
        }
        isLink = S_ISLNK(sx.stx_mode);
        if (!isLink) {
            return true;
        }
    }
    error = statusAt(calls, dirFd, raw, 0, mask, sx);
    if (error == 0) {
        return true;
    }
    if (error == kNoAnswer || error == kWaitStopped) {
        return false;  // asking again would wait as long again
    }
    error = statusAt(calls, dirFd, raw, AT_SYMLINK_NOFOLLOW, mask, sx);
    return error == 0;
}

// A file that is gone gives no row; any other failure keeps the row and its reason.
FileInfo failedLookup(const DirectoryCalls& calls, int error) {
    if (error == ENOENT) {
        return {FileInfo::Status::Vanished, 0, 0, {}};
    }
    return {FileInfo::Status::Failed, 0, 0, calls.reason(error)};
}

EntryType typeOfMode(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return EntryType::Regular;
        case S_IFDIR:
            return EntryType::Directory;
        case S_IFLNK:
            return EntryType::Symlink;
        case S_IFIFO:
            return EntryType::Fifo;
        case S_IFSOCK:
            return EntryType::Socket;
        case S_IFCHR:
            return EntryType::CharacterDevice;
        case S_IFBLK:
            return EntryType::BlockDevice;
        default:
            return EntryType::Unknown;
    }
}

EntryType typeOfEntry(unsigned char type) {
    switch (type) {
        case DT_REG:
            return EntryType::Regular;
        case DT_DIR:
            return EntryType::Directory;
        case DT_LNK:
            return EntryType::Symlink;
        case DT_FIFO:
            return EntryType::Fifo;
        case DT_SOCK:
            return EntryType::Socket;
        case DT_CHR:
            return EntryType::CharacterDevice;
        case DT_BLK:
            return EntryType::BlockDevice;
        default:
            return EntryType::Unknown;
    }
}

// The facts asked for that the status gave.
std::unique_ptr<FileDetails> detailsOf(const struct statx& sx, FileFacts wanted) {
    auto details = std::make_unique<FileDetails>();
    const auto gave = [&sx](unsigned fields) { return (sx.stx_mask & fields) == fields; };
    const auto keep = [&](FileFact fact, unsigned fields) {
        const bool kept = wanted.testFlag(fact) && gave(fields);
        details->known.setFlag(fact, kept);
        return kept;
    };
    if (keep(FileFact::Mode, STATX_MODE)) {
        details->mode = sx.stx_mode;
    }
    if (keep(FileFact::Owner, STATX_UID | STATX_GID)) {
        details->owner = sx.stx_uid;
        details->group = sx.stx_gid;
    }
    if (keep(FileFact::LinkCount, STATX_NLINK)) {
        details->links = sx.stx_nlink;
    }
    if (keep(FileFact::Identity, STATX_INO)) {
        details->inode = sx.stx_ino;
        details->device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    }
    if (keep(FileFact::BirthTime, STATX_BTIME)) {
        details->birth = {sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec};
    }
    if (keep(FileFact::AccessTime, STATX_ATIME)) {
        details->access = {sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec};
    }
    return details;
}

// What a lookup that found the status `sx` of `raw` tells, with a link's text where it is asked
// for: the one call more a link target costs, made only then. `linkError` is that call's error,
// 0 where it was not made or worked (a link whose text cannot be read has none).
FileInfo foundLookup(DirectoryCalls& calls, int dirFd, const char* raw, const struct statx& sx,
                     bool isLink, FileFacts wanted, int& linkError) {
    FileInfo info{FileInfo::Status::Ok,
                  static_cast<qint64>(sx.stx_size),
                  static_cast<qint64>(sx.stx_mtime.tv_sec),
                  {}};
    info.mtimeNanoseconds = sx.stx_mtime.tv_nsec;
    info.type = isLink ? EntryType::Symlink : typeOfMode(sx.stx_mode);
    linkError = 0;
    if (!wanted) {
        return info;
    }
    std::unique_ptr<FileDetails> details = detailsOf(sx, wanted);
    if (isLink && wanted.testFlag(FileFact::LinkTarget)) {
        linkError = calls.readLink(dirFd, raw, details->linkTarget);
        details->known.setFlag(FileFact::LinkTarget, linkError == 0);
    }
    info.details = CopiedPtr<FileDetails>(std::move(details));
    return info;
}

// The whole lookup of `raw` in `dirFd`, a link followed.
FileInfo lookUpAt(DirectoryCalls& calls, int dirFd, const char* raw, FileFacts wanted) {
    struct statx sx {};
    bool isLink = false;
    int error = 0;
    if (!statFollowingLinks(calls, dirFd, raw, false, statusFieldsFor(wanted), sx, isLink, error)) {
        return failedLookup(calls, error);
    }
    int linkError = 0;
    return foundLookup(calls, dirFd, raw, sx, isLink, wanted, linkError);
}

quint32 attributesOfMode(mode_t mode) {
    quint32 bits = 0;
    if (S_ISDIR(mode)) {
        bits |= kDirectory;
    } else if (S_ISREG(mode)) {
        bits |= kArchive;
    } else if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode)) {
        bits |= kSystem;
    }
    if ((mode & S_IWUSR) == 0) {
        bits |= kReadOnly;
    }
    return bits;
}

// What the entry type alone tells, for entries whose status is not at hand.
quint32 attributesOfType(unsigned char type) {
    switch (type) {
        case DT_DIR:
            return kDirectory;
        case DT_REG:
            return kArchive;
        case DT_CHR:
        case DT_BLK:
        case DT_FIFO:
        case DT_SOCK:
            return kSystem;
        default:
            return 0;
    }
}

// The FAT attribute byte of a regular file or directory. Only those are opened: a FIFO, a
// socket or a device is never opened, whatever file system it lives on.
bool fatAttributes(int dirFd, const char* raw, mode_t mode, quint32& bits) {
    if (!S_ISREG(mode) && !S_ISDIR(mode)) {
        return false;
    }
    const UniqueFd fd(
        ::openat(dirFd, raw, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    __u32 fat = 0;
    if (fd.get() < 0 || ::ioctl(fd.get(), FAT_IOCTL_GET_ATTRIBUTES, &fat) != 0) {
        return false;
    }
    bits = fat;
    return true;
}

bool isFat(DirectoryCalls& calls, int fd) {
    long type = 0;
    return calls.fileSystemType(fd, type) == 0 && type == MSDOS_SUPER_MAGIC;
}

// One raw entry as the directory gives it, before matching.
struct RawEntry {
    const char* name = nullptr;
    size_t length = 0;
    unsigned char type = DT_UNKNOWN;
    const char* shortName = nullptr;  // VFAT only, when the entry has a long name too
};

// Device and inode of a directory.
using Self = std::pair<dev_t, ino_t>;

// The device and inode of the directory open as `fd`, or the error.
std::optional<Self> selfOf(DirectoryCalls& calls, int fd, int& error) {
    // The inode number of an open directory never changes: no need to ask a server.
    struct statx sx {};
    error = calls.status(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, sx);
    if (error != 0) {
        return std::nullopt;
    }
    return Self{makedev(sx.stx_dev_major, sx.stx_dev_minor), static_cast<ino_t>(sx.stx_ino)};
}

class PosixEnumeration : public DirectoryEnumeration {
  public:
    // `self` is the directory's device and inode where they are known already; `hold` keeps
    // its device's VFAT answer for the directories below it.
    PosixEnumeration(int fd, std::shared_ptr<DirectoryCalls> calls,
                     std::shared_ptr<ReadBlocks> blocks, bool vfat, std::optional<Self> self,
                     VfatDeviceHold hold, const QString& pattern, bool matchAll, Detail detail,
                     FileFacts wanted)
        : fd_(fd),
          calls_(std::move(calls)),
          hold_(std::move(hold)),
          reader_(fd, std::move(blocks), *calls_),
          vfat_(vfat),
          self_(self),
          pattern_(pattern),
          matchAll_(matchAll || pattern_.matchesEveryName()),
          detail_(detail),
          wanted_(wanted) {}

    // Reads ahead to the first matching entry; 0, or the error that stopped the reading.
    int readFirst() {
        hasPending_ = readMatching(pending_);
        return error_;
    }
    bool hasFirst() const { return hasPending_; }

    QString readError() const override { return error_ != 0 ? calls_->reason(error_) : QString(); }

    bool next(DirEntry& entry) override {
        if (hasPending_) {
            hasPending_ = false;
            entry = std::move(pending_);
            return true;
        }
        return readMatching(entry);
    }
    int fd() const override { return fd_.get(); }
    // Asked for by the walk only, so looked up only when asked for.
    dev_t device() const override { return self().first; }
    ino_t inode() const override { return self().second; }
    bool hasRealAlternateNames() const override {
        if (detail_ != Detail::TypeOnly) {
            return vfat_;  // false too where the FAT driver lacks the short-name ioctl
        }
        if (!realNames_) {
            realNames_ = isFat(*calls_, fd_.get());
        }
        return *realNames_;
    }

  private:
    bool readMatching(DirEntry& entry) {
        RawEntry raw;
        while (readRaw(raw)) {
            QString name = utf8Text(raw.name, static_cast<qsizetype>(raw.length));
            const bool matched = matchAll_ || pattern_.matches(name);
            if (detail_ == Detail::AllMatchedInFull || detail_ == Detail::AllMatchedDeferred) {
                const bool inFull = matchAll_ || matched;
                fill(entry, raw, std::move(name), inFull);
                return true;
            }
            if (matched) {
                fill(entry, raw, std::move(name), detail_ == Detail::Full);
                return true;
            }
        }
        return false;
    }

    bool readRaw(RawEntry& raw) {
        if (vfat_) {
            const int result = readVfat(raw);
            if (result >= 0) {
                return result > 0;
            }
            vfat_ = false;  // a FAT driver without the ioctl: plain entries, generated names
        }
        const struct dirent64* d = reader_.next(error_);
        if (d == nullptr) {
            noteSilence(error_);
            return false;
        }
        raw = {d->d_name, std::strlen(d->d_name), d->d_type, nullptr};
        return true;
    }

    // Both names of a VFAT entry: the short one always, the long one where it has one.
    // 1 for an entry, 0 at the end or on an error, -1 when the driver lacks the ioctl.
    int readVfat(RawEntry& raw) {
        if (!vfatNames_) {
            vfatNames_ = std::make_unique<__fat_dirent[]>(2);
        }
        __fat_dirent* names = vfatNames_.get();
        const int result = ::ioctl(fd_.get(), VFAT_IOCTL_READDIR_BOTH, names);
        if (result < 0) {
            if (errno == ENOTTY) {
                return -1;
            }
            error_ = errno;
            return 0;
        }
        if (result == 0) {
            return 0;
        }
        const bool hasLong = names[1].d_reclen > 0;
        const __fat_dirent& shown = names[hasLong ? 1 : 0];
        raw = {shown.d_name, shown.d_reclen, DT_UNKNOWN, hasLong ? names[0].d_name : nullptr};
        return 1;
    }

    void fill(DirEntry& entry, const RawEntry& raw, QString name, bool inFull) {
        // The entry is reused from one call to the next, so its buffer seldom grows.
        entry.rawName.resize(static_cast<qsizetype>(raw.length));
        std::memcpy(entry.rawName.data(), raw.name, raw.length);
        entry.name = std::move(name);
        entry.alternateName = alternateOf(raw, entry.name);
        entry.isSymlink = raw.type == DT_LNK;
        entry.type = typeOfEntry(raw.type);
        entry.infoKnown = false;
        entry.info = {};
        const quint32 hidden = raw.name[0] == '.' ? quint32{kHidden} : 0U;
        // A directory gives no row and the walk opens it by name, so its status is never
        // needed: where the entry type tells, it costs nothing (outside VFAT, whose real bits
        // want the status call).
        entry.statusPending = false;
        if ((!inFull && raw.type != DT_UNKNOWN) || (raw.type == DT_DIR && !vfat_)) {
            entry.attributes = (raw.type == DT_DIR ? quint32{kDirectory} : 0U) | hidden;
            return;
        }
        entry.attributes = attributesOfType(raw.type) | hidden;
        if (detail_ == Detail::AllMatchedDeferred) {
            entry.statusPending = true;
            return;
        }
        completeStatus(entry);
    }

  public:
    // The status call for an entry whose attributes so far are its entry type's. Reads nothing
    // of the enumeration's own that next() does not leave as it was, so entries of one directory
    // may be completed on several threads at once, between calls of next().
    void completeStatus(DirEntry& entry) const {
        struct statx sx {};
        bool isLink = false;
        int error = 0;
        entry.infoKnown = true;
        entry.statusPending = false;
        const char* raw = entry.rawName.constData();
        if (!statFollowing(raw, entry.isSymlink, sx, isLink, error)) {
            entry.info = failedLookup(*calls_, error);
            return;
        }
        const auto mode = static_cast<mode_t>(sx.stx_mode);
        entry.isSymlink = isLink;
        entry.attributes = attributesOfMode(mode) | (entry.attributes & kHidden);
        if (vfat_) {
            fatAttributes(fd_.get(), raw, mode, entry.attributes);
        }
        int linkError = 0;
        entry.info = foundLookup(*calls_, fd_.get(), raw, sx, isLink, wanted_, linkError);
        noteSilence(linkError);
        entry.type = entry.info.type;
    }

    // The status of `raw` in this directory, following a link, as statFollowingLinks gives it.
    // Once one call has not answered, the directory's other entries are not asked about: each
    // would wait as long again.
    bool statFollowing(const char* raw, bool knownLink, struct statx& sx, bool& isLink,
                       int& error) const {
        if (const int silence = silence_.load(std::memory_order_relaxed); silence != 0) {
            error = silence;
            return false;
        }
        if (statFollowingLinks(*calls_, fd_.get(), raw, knownLink, statusFieldsFor(wanted_), sx,
                               isLink, error)) {
            return true;
        }
        noteSilence(error);
        return false;
    }

    // What the lookup of `entry` finds, for FileSystem::lookup.
    FileInfo lookup(const DirEntry& entry) const {
        struct statx sx {};
        bool isLink = false;
        int error = 0;
        const char* raw = entry.rawName.constData();
        if (!statFollowing(raw, false, sx, isLink, error)) {
            return failedLookup(*calls_, error);
        }
        int linkError = 0;
        FileInfo info = foundLookup(*calls_, fd_.get(), raw, sx, isLink, wanted_, linkError);
        noteSilence(linkError);
        return info;
    }

    bool leadsToDirectory(const DirEntry& entry) const {
        if (silence_.load(std::memory_order_relaxed) != 0) {
            return false;
        }
        struct statx sx {};
        const int error =
            statusAt(*calls_, fd_.get(), entry.rawName.constData(), 0, kStatusFields, sx);
        noteSilence(error);
        return error == 0 && S_ISDIR(sx.stx_mode);
    }

  private:
    void noteSilence(int error) const {
        if (error == kNoAnswer || error == kWaitStopped) {
            silence_.store(error, std::memory_order_relaxed);
        }
    }

    // The short name, unless it is the long name itself in other letters.
    static QString alternateOf(const RawEntry& raw, const QString& name) {
        if (raw.shortName == nullptr) {
            return {};
        }
        QString shortName = QString::fromUtf8(raw.shortName);
        if (shortName.compare(name, Qt::CaseInsensitive) == 0) {
            return {};
        }
        return shortName;
    }

    // Device and inode only: a walk keeps one enumeration per level, so each stays small.
    const Self& self() const {
        if (!self_) {
            int error = 0;
            self_ = selfOf(*calls_, fd_.get(), error);
            if (!self_) {
                throw EngineError(QStringLiteral("statx: ") + calls_->reason(error));
            }
        }
        return *self_;
    }

    UniqueFd fd_;
    std::shared_ptr<DirectoryCalls> calls_;
    mutable std::atomic<int> silence_ = 0;  // the error of a call that did not answer
    VfatDeviceHold hold_;  // after fd_, so it is left while the directory is still open
    EntryReader reader_;
    bool vfat_;
    mutable std::optional<bool> realNames_;
    mutable std::optional<Self> self_;
    WildcardPattern pattern_;
    bool matchAll_;  // every entry matches
    Detail detail_;
    FileFacts wanted_;  // what the run asked for when the directory was opened
    int error_ = 0;
    bool hasPending_ = false;
    DirEntry pending_;
    std::unique_ptr<__fat_dirent[]> vfatNames_;  // VFAT only
};

// What the directories of one file system share.
struct Shared {
    explicit Shared(std::shared_ptr<DirectoryCalls> directoryCalls)
        : calls(std::move(directoryCalls)),
          vfatDevices(
              std::make_shared<VfatDevices>([c = calls](int fd) { return isFat(*c, fd); })) {}

    // All three may outlive the file system, in the enumerations it gave.
    std::shared_ptr<DirectoryCalls> calls;
    std::shared_ptr<VfatDevices> vfatDevices;
    std::shared_ptr<ReadBlocks> blocks = std::make_shared<ReadBlocks>();
    // FileSystem::askFor's; set before a run while no directory is read, read by each opening.
    std::atomic<quint16> wanted = 0;
};

OpenResult openDirectory(const SearchPath& path, bool matchAll, Detail detail,
                         const Shared& shared) {
    DirectoryCalls& calls = *shared.calls;
    int opened = -1;
    if (const int error = calls.openDirectory(path.baseFd, path.dirPath.constData(), opened);
        error != 0) {
        if (error == ENOENT || error == ENOTDIR) {
            return {OpenStatus::Missing, calls.reason(error), nullptr};
        }
        return {OpenStatus::Unreadable, calls.reason(error), nullptr};
    }
    UniqueFd fd(opened);
    // Only the full enumeration reads the VFAT names; the walk needs none. Its device, which
    // the walk asks for anyway, says whether the file system needs asking.
    bool vfat = false;
    std::optional<Self> self;
    VfatDeviceHold hold;
    if (detail != Detail::TypeOnly) {
        int error = 0;
        self = selfOf(calls, fd.get(), error);
        if (self) {
            vfat = shared.vfatDevices->enter(fd.get(), self->first);
            hold = VfatDeviceHold(shared.vfatDevices, self->first);
        } else if (error == kNoAnswer || error == kWaitStopped) {
            return {OpenStatus::Unreadable, calls.reason(error), nullptr};
        } else {
            vfat = isFat(calls, fd.get());
        }
    }
    auto enumeration = std::make_unique<PosixEnumeration>(
        fd.release(), shared.calls, shared.blocks, vfat, self, std::move(hold), path.pattern,
        matchAll, detail, FileFacts::fromInt(shared.wanted.load()));
    if (const int error = enumeration->readFirst(); error != 0 && !enumeration->hasFirst()) {
        return {OpenStatus::Unreadable, calls.reason(error), nullptr};
    }
    if (!enumeration->hasFirst()) {
        return {};
    }
    return {OpenStatus::Opened, {}, std::move(enumeration)};
}

FileSystemKind kindOfType(unsigned long type) {
    switch (type) {
        case MSDOS_SUPER_MAGIC:
            return FileSystemKind::Vfat;
        case NFS_SUPER_MAGIC:
        case SMB_SUPER_MAGIC:
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x65735546UL:  // FUSE
        case 0x01021997UL:  // 9P
        case 0x00C36400UL:  // Ceph
        case 0x5346414FUL:  // AFS
        case CODA_SUPER_MAGIC:
        case 0x6B414653UL:  // kAFS
        case 0x564C:        // NCP
            return FileSystemKind::Share;
        default:
            return FileSystemKind::LocalDisk;
    }
}

// Asked on the caller's thread, as the run begins: the directory need not be readable, only
// reachable (O_PATH).
FileSystemKind kindOfPath(const SearchPath& path) {
    struct statfs fs {};
    int result = -1;
    if (path.baseFd == AT_FDCWD) {
        result = ::statfs(path.dirPath.constData(), &fs);
    } else if (const UniqueFd fd(::openat(path.baseFd, path.dirPath.constData(),
                                          O_PATH | O_DIRECTORY | O_CLOEXEC));
               fd.get() >= 0) {
        result = ::fstatfs(fd.get(), &fs);
    }
    return result == 0 ? kindOfType(static_cast<unsigned long>(fs.f_type))
                       : FileSystemKind::Unknown;
}

class PosixFileSystem : public FileSystem {
  public:
    explicit PosixFileSystem(std::shared_ptr<DirectoryCalls> calls) : shared_(std::move(calls)) {}

    OpenResult open(const SearchPath& path, bool matchAll) override {
        return openDirectory(path, matchAll, Detail::Full, shared_);
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        return openDirectory(path, true, Detail::TypeOnly, shared_);
    }
    OpenResult openAll(const SearchPath& path) override {
        return openDirectory(path, false, Detail::AllMatchedInFull, shared_);
    }
    OpenResult openAllDeferred(const SearchPath& path) override {
        return openDirectory(path, false, Detail::AllMatchedDeferred, shared_);
    }
    void completeEntry(const DirectoryEnumeration& dir, DirEntry& entry) override {
        if (entry.statusPending) {
            dynamic_cast<const PosixEnumeration&>(dir).completeStatus(entry);
        }
    }
    // An enumeration of this kind asks through its own calls, which may be another file
    // system's: a run may read a share in reader processes and hand its directories to either.
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        if (entry.infoKnown) {
            return entry.info;
        }
        if (const auto* posix = dynamic_cast<const PosixEnumeration*>(&dir)) {
            return posix->lookup(entry);
        }
        return lookUpAt(*shared_.calls, dir.fd(), entry.rawName.constData(),
                        FileFacts::fromInt(shared_.wanted.load()));
    }
    bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        if (!entry.isSymlink) {
            return (entry.attributes & kDirectory) != 0;
        }
        if (const auto* posix = dynamic_cast<const PosixEnumeration*>(&dir)) {
            return posix->leadsToDirectory(entry);
        }
        struct statx sx {};
        return statusAt(*shared_.calls, dir.fd(), entry.rawName.constData(), 0, kStatusFields,
                        sx) == 0 &&
               S_ISDIR(sx.stx_mode);
    }
    std::int64_t diskReads() const override {
        rusage usage{};
        return ::getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_inblock : 0;
    }
    void stopWaits() override { shared_.calls->stopWaits(); }
    void resumeWaits() override { shared_.calls->resumeWaits(); }
    void prepare(int threads) override { shared_.calls->prepare(threads); }
    FileSystemKind kindOf(const SearchPath& path) override { return kindOfPath(path); }
    void askFor(FileFacts facts) override { shared_.wanted = static_cast<quint16>(facts.toInt()); }

  private:
    Shared shared_;
};

}  // namespace

std::unique_ptr<FileSystem> makePosixFileSystem() {
    return std::make_unique<PosixFileSystem>(makeDirectCalls());
}

std::unique_ptr<FileSystem> makeSharePosixFileSystem(AnswerBound bound) {
    return std::make_unique<PosixFileSystem>(makeReaderProcessCalls(std::move(bound)));
}

}  // namespace ostrivel
