// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_file_system.h"

#include <cstdio>

#include <algorithm>

#include "engine/text/wildcard.h"

namespace ostrivel::testing {

namespace {

// Serves directory listings and lookups from tables that a test fills beforehand. Opening a path
// first reduces it to a canonical directory, then checks the planned failures, and at last hands
// out an enumeration over a copied entry list, registered under a made-up descriptor. That
// descriptor links the parts: later opens relative to it and lookups through it find their
// directory by it, until the enumeration's destructor gives it back. The counts of opened and
// released enumerations therefore show leaks.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::string joined(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

class FakeEnumeration : public DirectoryEnumeration {
  public:
    FakeEnumeration(FakeFileSystem& fs, int fd, ino_t inode, std::vector<DirEntry> entries,
                    QString readError)
        : fs_(fs),
          fd_(fd),
          inode_(inode),
          entries_(std::move(entries)),
          readError_(std::move(readError)) {}
    // Destruction is what counts as the release, so the file system must outlive every enumeration
    // it gave out.
    ~FakeEnumeration() override { fs_.releasedOne(fd_); }
    FakeEnumeration(const FakeEnumeration&) = delete;
    FakeEnumeration& operator=(const FakeEnumeration&) = delete;

    bool next(DirEntry& entry) override {
        if (index_ >= entries_.size()) {
            return false;
        }
        entry = entries_[index_++];
        return true;
    }
    int fd() const override { return fd_; }
    dev_t device() const override { return 1; }
    ino_t inode() const override { return inode_; }
    bool hasRealAlternateNames() const override { return true; }
    QString readError() const override {
        // The error shows only after the last entry is handed out, so a caller has to ask again
        // once next() returns false.
        return index_ >= entries_.size() ? readError_ : QString();
    }

  private:
    FakeFileSystem& fs_;
    int fd_;
    ino_t inode_;
    std::vector<DirEntry> entries_;
    std::size_t index_ = 0;
    QString readError_;
};

// An explicit type wins, then the symlink flag, then the attribute bits: a symlink that also
// carries kDirectory is reported as Symlink.
EntryType typeOf(const FakeFileSystem::Entry& e) {
    if (e.type != EntryType::Unknown) {
        return e.type;
    }
    if (e.symlink) {
        return EntryType::Symlink;
    }
    return (e.attributes & kDirectory) != 0 ? EntryType::Directory : EntryType::Regular;
}

DirEntry toDirEntry(const FakeFileSystem::Entry& e) {
    DirEntry d;
    d.rawName = QByteArray::fromStdString(e.name);
    d.name = QString::fromStdString(e.name);
    d.alternateName = QString::fromStdString(e.alternate);
    d.attributes = e.attributes;
    d.isSymlink = e.symlink;
    d.type = typeOf(e);
    return d;
}

}  // namespace

FakeFileSystem::Directory& FakeFileSystem::makeDir(const std::string& path) {
    auto found = dirs_.find(path);
    if (found != dirs_.end()) {
        return found->second;
    }
    // The recursion ends at "/", which is why paths must be absolute. Parents are made first: on
    // an empty table "/a/b" gives "/" inode 2, "/a" inode 3 and "/a/b" inode 4.
    if (path != "/") {
        Directory& parent = makeDir(parentOf(path));
        parent.entries.push_back({nameOf(path), {}, kDirectory, 0, 0, false});
    }
    Directory& made = dirs_[path];
    made.inode = nextInode_++;
    return made;
}

void FakeFileSystem::dir(const std::string& path) {
    makeDir(path);
}

void FakeFileSystem::file(const std::string& dirPath, Entry entry) {
    makeDir(dirPath).entries.push_back(std::move(entry));
}

void FakeFileSystem::numberedFiles(const std::string& dirPath, int count, qint64 size,
                                   qint64 mtime) {
    for (int i = 0; i < count; ++i) {
        // Large enough for any count: "F", ten digits, ".TXT" and the terminator make 16.
        char name[16];
        std::snprintf(name, sizeof name, "F%03d.TXT", i);
        file(dirPath, {name, {}, kArchive, size, mtime, false});
    }
}

void FakeFileSystem::loop(const std::string& path, const std::string& target) {
    // Only the parent's entry is added, with no directory of its own; resolve() swaps the path for
    // the target, whose inode and entries are then served.
    makeDir(parentOf(path)).entries.push_back({nameOf(path), {}, kDirectory, 0, 0, false});
    loops_[path] = target;
}

void FakeFileSystem::unreadable(const std::string& path, const QString& reason) {
    makeDir(path);
    unreadable_[path] = reason;
}

void FakeFileSystem::lookupFails(const std::string& dirPath, const std::string& name,
                                 const QString& reason) {
    lookupFailures_[joined(dirPath, name)] = reason;
}

void FakeFileSystem::vanishes(const std::string& path) {
    // The directory is still made so that its parent lists it; open() then reports it missing.
    makeDir(path);
    vanished_.insert(path);
}

void FakeFileSystem::failsAfter(const std::string& path, std::size_t entries,
                                const QString& reason) {
    failures_[path] = {entries, reason};
}

std::string FakeFileSystem::resolve(const SearchPath& path) const {
    std::string full = path.dirPath.toStdString();
    if (path.baseFd != AT_FDCWD) {
        // openFds_ holds canonical paths, so descent through a loop continues in its target. With
        // "/top/back" looping to "/top", opening "back" below "/top" gives "/top", and "a" below
        // that gives "/top/a". A descriptor already released makes at() throw.
        full = joined(openFds_.at(path.baseFd), full);
    }
    const auto loop = loops_.find(full);
    return loop == loops_.end() ? full : loop->second;
}

OpenResult FakeFileSystem::open(const SearchPath& path, bool matchAll) {
    const std::string canonical = resolve(path);
    openLog << QString::fromStdString((matchAll ? "walk " : "scan ") + canonical);
    if (const auto bad = unreadable_.find(canonical); bad != unreadable_.end()) {
        return {OpenStatus::Unreadable, bad->second, nullptr};
    }
    const auto found = dirs_.find(canonical);
    if (found == dirs_.end() || vanished_.count(canonical) != 0) {
        return {OpenStatus::Missing, QStringLiteral("No such file or directory"), nullptr};
    }
    std::vector<DirEntry> entries;
    for (const char* dot : {".", ".."}) {
        entries.push_back(toDirEntry({dot, {}, kDirectory, 0, 0, false}));
    }
    for (const Entry& e : found->second.entries) {
        entries.push_back(toDirEntry(e));
    }
    if (!matchAll) {
        std::erase_if(entries,
                      [&path](const DirEntry& e) { return !wildcardMatch(path.pattern, e.name); });
    }
    // Reached only when a pattern filtered everything out, since "." and ".." are present
    // otherwise. No descriptor is taken and nothing is counted, so there is nothing to release.
    if (entries.empty()) {
        return {};
    }
    QString readError;
    // The limit applies to what is left after the pattern, and must be exceeded: with a limit of
    // 3, three entries pass without error, while four are cut to three and the error is set.
    if (const auto failure = failures_.find(canonical);
        failure != failures_.end() && entries.size() > failure->second.first) {
        entries.resize(failure->second.first);
        readError = failure->second.second;
    }
    const int fd = nextFd_++;
    openFds_[fd] = canonical;
    ++opened;
    // Has to follow the increment, because openNow() is computed from the opened and released
    // counts.
    mostOpenAtOnce = std::max(mostOpenAtOnce, openNow());
    return {OpenStatus::Opened,
            {},
            std::make_unique<FakeEnumeration>(*this, fd, found->second.inode, std::move(entries),
                                              std::move(readError))};
}

FileInfo FakeFileSystem::lookup(const DirectoryEnumeration& dir, const DirEntry& entry) {
    const Directory& d = dirs_.at(openFds_.at(dir.fd()));
    const std::string name = entry.rawName.toStdString();
    const auto e = std::find_if(d.entries.begin(), d.entries.end(),
                                [&name](const Entry& x) { return x.name == name; });
    // "." and ".." land here too unless a test added them as entries, as open() makes them up
    // without storing them. This check comes before the planned failures, so a failure set for a
    // name that is not listed has no effect.
    if (e == d.entries.end()) {
        return {FileInfo::Status::Vanished, 0, 0, {}};
    }
    if (const auto failure = lookupFailures_.find(joined(openFds_.at(dir.fd()), name));
        failure != lookupFailures_.end()) {
        return {FileInfo::Status::Failed, 0, 0, failure->second};
    }
    FileInfo info{FileInfo::Status::Ok, e->size, e->mtime, {}};
    info.mtimeNanoseconds = e->mtimeNanoseconds;
    info.type = typeOf(*e);
    // As a real lookup, only what was asked for.
    if (asked) {
        auto details = std::make_unique<FileDetails>(e->details);
        // Leaves the facts that are both asked for and present in the entry.
        details->known &= asked;
        info.details = CopiedPtr<FileDetails>(std::move(details));
    }
    return info;
}

FileSystemKind FakeFileSystem::kindOf(const SearchPath&) {
    ++kindAsked;
    return kind;
}

void FakeFileSystem::releasedOne(int fd) {
    openFds_.erase(fd);
    ++released;
}

}  // namespace ostrivel::testing
