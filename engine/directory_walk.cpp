#include "engine/directory_walk.h"

#include <algorithm>
#include <memory>

namespace ostrivel {

namespace {

// One level of the walk: a directory with its enumeration of every entry, open while the levels
// below it run, because their SearchPaths open their directories through its descriptor.
struct WalkLevel {
    SearchPath path;
    std::unique_ptr<DirectoryEnumeration> enumeration;
};

// The levels from the top down to the one in hand. The walk keeps them here rather than on the
// call stack, so a tree of any depth costs heap, not stack. Levels are released innermost first,
// on every path.
class WalkStack {
  public:
    WalkStack() = default;
    WalkStack(const WalkStack&) = delete;
    WalkStack& operator=(const WalkStack&) = delete;
    ~WalkStack() { clear(); }

    bool empty() const { return levels_.empty(); }
    WalkLevel& top() { return levels_.back(); }
    void push(SearchPath path, std::unique_ptr<DirectoryEnumeration> enumeration) {
        levels_.push_back({std::move(path), std::move(enumeration)});
    }
    void pop() { levels_.pop_back(); }
    void clear() {
        while (!levels_.empty()) {
            levels_.pop_back();
        }
    }
    // True when the directory is one of the levels: a bind mount or a similar loop leads back.
    bool holds(const DirectoryEnumeration& dir) const {
        return std::any_of(levels_.begin(), levels_.end(), [&dir](const WalkLevel& level) {
            return level.enumeration->device() == dir.device() &&
                   level.enumeration->inode() == dir.inode();
        });
    }

  private:
    std::vector<WalkLevel> levels_;
};

// Subdirectories the walk enters: not "." or "..", no other name beginning with a dot, and no
// symbolic link, so a link can lead neither out of the tree nor round in a loop.
bool walksInto(const DirEntry& entry) {
    return (entry.attributes & kDirectory) != 0 && !entry.rawName.startsWith('.') &&
           !entry.isSymlink;
}

// A level whose reading stopped at an error has left out whatever subdirectories came after it.
// Its listing has usually said so already; otherwise the run still counts it as not read.
void noteReadError(const SearchPath& path, const QString& reason,
                   std::vector<UnreadableDirectory>& unreadable) {
    if (reason.isEmpty()) {
        return;
    }
    const QString directory = directoryPart(path.text);
    const bool known =
        std::any_of(unreadable.begin(), unreadable.end(),
                    [&directory](const UnreadableDirectory& u) { return u.path == directory; });
    if (!known) {
        unreadable.push_back({directory, reason});
    }
}

}  // namespace

// Each level holds one open descriptor. Where the process runs out of them (a very deep tree
// under a low RLIMIT_NOFILE) the directory that cannot be opened is listed with the system's
// reason and not entered; the rest of the walk goes on.
void walkSubdirectories(FileSystem& fileSystem, const SearchPath& top, SubdirectoryVisitor& visitor,
                        std::vector<UnreadableDirectory>& unreadable) {
    OpenResult opened = fileSystem.openForSubdirectories(top);
    if (opened.status != OpenStatus::Opened) {
        return;
    }
    WalkStack levels;
    levels.push(top, std::move(opened.enumeration));
    DirEntry entry;
    while (!levels.empty()) {
        WalkLevel& level = levels.top();
        if (!level.enumeration->next(entry)) {
            noteReadError(level.path, level.enumeration->readError(), unreadable);
            levels.pop();
            continue;
        }
        if (!visitor.carryOn()) {
            return;
        }
        if (!walksInto(entry)) {
            continue;
        }
        visitor.entering(level.path);

        SearchPath sub = makeSubSearchPath(level.path, level.enumeration->fd(), entry.rawName);
        OpenResult below = fileSystem.openForSubdirectories(sub);
        if (below.status == OpenStatus::Opened && levels.holds(*below.enumeration)) {
            continue;
        }
        const OpenStatus listed = visitor.list(sub);
        if (below.status == OpenStatus::Unreadable && listed != OpenStatus::Unreadable) {
            // Listed, but its subdirectories stay out of the printout: say so.
            unreadable.push_back({directoryPart(sub.text), below.reason});
        }
        if (below.status == OpenStatus::Opened && listed != OpenStatus::Unreadable) {
            levels.push(std::move(sub), std::move(below.enumeration));
        }
    }
}

}  // namespace ostrivel
