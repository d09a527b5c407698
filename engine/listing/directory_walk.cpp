// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/directory_walk.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace ostrivel {

namespace {

// One level of the walk: a directory held open, because the levels below it are opened through
// its descriptor, and the names of its subdirectories still to be walked, the next one last.
// The level's path text is not kept here: all levels share one prefix buffer, of which this
// level's part is the first `prefixLength` characters, so depth costs linear memory.
struct WalkLevel {
    std::unique_ptr<DirectoryEnumeration> directory;
    std::vector<QByteArray> pending;
    qsizetype prefixLength = 0;
};

class Walk {
  public:
    Walk(FileSystem& fileSystem, const SearchPath& top, const Collator& collator,
         SubdirectoryVisitor& visitor, std::vector<UnreadableDirectory>& unreadable)
        : fileSystem_(fileSystem),
          collator_(collator),
          visitor_(visitor),
          unreadable_(unreadable),
          userPattern_(top.userPattern),
          prefix_(directoryPrefix(top.text)),
          patternTail_(top.text.mid(prefix_.size())) {}

    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    // Levels are released innermost first, on every path.
    ~Walk() {
        while (!levels_.empty()) {
            pop();
        }
    }

    void run(const SearchPath& top) {
        OpenResult opened = fileSystem_.openForSubdirectories(top);
        if (opened.status != OpenStatus::Opened || !push(std::move(opened.enumeration))) {
            return;
        }
        while (!levels_.empty()) {
            WalkLevel& level = levels_.back();
            if (level.pending.empty()) {
                pop();
                continue;
            }
            if (visitor_.cancelled()) {
                return;
            }
            const QByteArray name = std::move(level.pending.back());
            level.pending.pop_back();
            if (!visitSubdirectory(level, name)) {
                return;
            }
        }
    }

  private:
    // Lists the subdirectory `name` of `level` and makes it the level in hand; false when the
    // walk is to end.
    bool visitSubdirectory(WalkLevel& level, const QByteArray& name) {
        prefix_.truncate(level.prefixLength);
        visitor_.entering(prefix_ + patternTail_);
        const SearchPath sub =
            makeSubSearchPath(prefix_, userPattern_, level.directory->fd(), name);
        OpenResult below = fileSystem_.openForSubdirectories(sub);
        if (below.status == OpenStatus::Opened && isOnPath(*below.enumeration)) {
            return true;
        }
        const OpenStatus listed = visitor_.list(sub);
        if (below.status == OpenStatus::Unreadable && listed != OpenStatus::Unreadable) {
            // Listed, but its subdirectories stay out of the printout: say so.
            unreadable_.push_back({directoryPart(sub.text), below.reason});
        }
        if (below.status != OpenStatus::Opened || listed == OpenStatus::Unreadable) {
            return true;
        }
        prefix_ = directoryPrefix(sub.text);
        return push(std::move(below.enumeration));
    }

    // Reads every subdirectory of `directory`, pausing before each entry, and makes it the
    // level in hand with its subdirectories in name order; false when the walk is to end.
    bool push(std::unique_ptr<DirectoryEnumeration> directory) {
        std::vector<std::pair<QByteArray, QByteArray>> named;  // sort key, raw name
        DirEntry entry;
        while (directory->next(entry)) {
            if (!visitor_.carryOn()) {
                return false;
            }
            if (isWalkedSubdirectory(entry)) {
                named.emplace_back(collator_.sortKey(entry.name), entry.rawName);
            }
        }
        noteReadError(directory->readError());
        // Last in the vector is walked first.
        std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return b < a; });
        WalkLevel level;
        level.pending.reserve(named.size());
        for (auto& [key, raw] : named) {
            level.pending.push_back(std::move(raw));
        }
        level.prefixLength = prefix_.size();
        onPath_.insert({directory->device(), directory->inode()});
        level.directory = std::move(directory);
        levels_.push_back(std::move(level));
        return true;
    }

    void pop() {
        const DirectoryEnumeration& directory = *levels_.back().directory;
        onPath_.erase({directory.device(), directory.inode()});
        levels_.pop_back();
    }

    // True when the directory is one of the levels: a bind mount or a similar loop leads back.
    bool isOnPath(const DirectoryEnumeration& dir) const {
        return onPath_.count({dir.device(), dir.inode()}) != 0;
    }

    // A level whose reading stopped at an error has left out whatever subdirectories came after
    // it. Its listing has usually said so already; otherwise the run still counts it as not read.
    void noteReadError(const QString& reason) {
        if (reason.isEmpty()) {
            return;
        }
        const QString directory = directoryPart(prefix_);
        const bool known = std::any_of(
            unreadable_.begin(), unreadable_.end(),
            [&directory](const auto& u) { return u.path == directory && u.files == 0; });
        if (!known) {
            unreadable_.push_back({directory, reason});
        }
    }

    FileSystem& fileSystem_;
    const Collator& collator_;
    SubdirectoryVisitor& visitor_;
    std::vector<UnreadableDirectory>& unreadable_;
    const QString userPattern_;
    QString prefix_;  // the directory prefix of the level in hand ("/top/A/")
    const QString patternTail_;
    std::vector<WalkLevel> levels_;
    std::set<std::pair<dev_t, ino_t>> onPath_;
};

}  // namespace

// Each level holds one open descriptor. Where the process runs out of them (a very deep tree
// under a low RLIMIT_NOFILE) the directory that cannot be opened is listed with the system's
// reason and not entered; the rest of the walk goes on.
void walkSubdirectories(FileSystem& fileSystem, const SearchPath& top, const Collator& collator,
                        SubdirectoryVisitor& visitor,
                        std::vector<UnreadableDirectory>& unreadable) {
    Walk(fileSystem, top, collator, visitor, unreadable).run(top);
}

}  // namespace ostrivel
