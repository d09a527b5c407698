// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of one directory, by a reader or by the caller: opening it, its entries in
// batches, their lookups, and the subdirectories it makes the next to read ahead.
#include <algorithm>
#include <utility>

#include "engine/common/errors.h"
#include "engine/read_ahead/parallel_calls.h"
#include "engine/read_ahead/read_ahead_pool.h"
#include "engine/text/wildcard.h"

namespace ostrivel {

using read_ahead::changeState;
using read_ahead::Demand;
using read_ahead::ListingClaim;
using read_ahead::ReadState;

namespace {

// Entries read in one go before they are handed over: few enough that the first of them reach
// the listing soon, many enough that the lock is not taken per entry.
constexpr std::size_t kBatch = 32;
// Directories nobody waits for yet are read in longer runs, for fewer turns of the lock.
constexpr std::size_t kBatchAhead = 256;

}  // namespace

// A thread takes `n` up: it alone reads it until readOn returns.
void ReadAheadFileSystem::Impl::takeUp(Node& n, const Lock& lock) {
    changeState(n.read, n.read == ReadState::Unread ? ReadState::Opening : ReadState::Reading,
                lock);
}

// Reading `n` threw: whoever waits for it meets an error, and a new request reads it anew. A
// directory read to its end (the throw came from making its subdirectories) stays read.
void ReadAheadFileSystem::Impl::broke(Node& n, Lock& lock) {
    if (!lock.owns_lock()) {
        lock.lock();
    }
    if (n.inProgress()) {
        changeState(n.read, ReadState::Broken, lock);
    }
}

bool ReadAheadFileSystem::Impl::heldFull(const Node& n) const {
    if (n.listingForgone()) {
        return false;
    }
    return n.matched.size() - n.taken >= static_cast<size_t>(bounds_.entriesHeld) ||
           (n.unasked() && held_ >= static_cast<size_t>(bounds_.entriesHeldInAll));
}

void ReadAheadFileSystem::Impl::forgoListing(Node& n, const Lock& lock) {
    if (n.listingForgone()) {
        return;
    }
    changeState(n.listing, ListingClaim::Forgone, lock);
    held_ -= n.matched.size() - n.taken;
    std::vector<DirEntry>().swap(n.matched);
    n.taken = 0;
}

// Reads `n` on until it is done, holds as many entries as it may, or the run ends; `collator` is
// a reader's own, or none on the caller's thread. Called with the lock held and `n` taken up
// (takeUp); returns with the lock held and `n` Paused or Done.
void ReadAheadFileSystem::Impl::readOn(const std::shared_ptr<Node>& n, const Collator* collator,
                                       Lock& lock) {
    if (n->read == ReadState::Opening) {
        openNode(n, lock);
    }
    std::vector<ReadEntry> batch;
    // A directory read ahead stops when it holds its share; one being listed is read a batch at
    // a time, as the listing takes them.
    const bool forCaller = n->demand == Demand::Asked;
    while (!n->done() && !stop_ && !heldFull(*n) && !(n->onPath && n->unasked())) {
        const bool waitedFor = forCaller || n->listing != ListingClaim::Unclaimed ||
                               n->walk != read_ahead::WalkClaim::Unclaimed;
        // The readers not busy with directories of their own share out this one's lookups with
        // the others being read, so the lookups in flight stay about as many as the readers.
        const int idle = std::max(run_.threads - busy_, 0);
        const int threads = std::min(1 + idle / std::max(busy_, 1), std::max(run_.threads, 1));
        lock.unlock();
        const bool atEnd = readBatch(*n, batch, waitedFor ? kBatch : kBatchAhead, threads);
        lock.lock();
        publish(*n, batch, atEnd, lock);
        notifyWaiters();
        if (forCaller) {
            break;
        }
    }
    if (n->read == ReadState::Reading) {
        changeState(n->read, ReadState::Paused, lock);
    }
    if (collator == nullptr && n->done()) {
        collator = callerCollator();
    }
    if (n->done() && collator != nullptr && !n->onPath) {
        makeChildren(n, *collator, lock);
    }
    if (n->done()) {
        // Only its subdirectories' paths needed it; a deep tree must not keep one per level.
        n->path.text = QString();
    }
    notifyWaiters();
}

void ReadAheadFileSystem::Impl::openNode(const std::shared_ptr<Node>& n, Lock& lock) {
    const SearchPath path = n->path;
    lock.unlock();
    // Where every status call waits for a server, the calls of a batch are made side by side.
    FileSystem& fs = *n->fs;
    OpenResult opened = remote_ ? fs.openAllDeferred(path) : fs.openAll(path);
    bool selfKnown = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool realNames = false;
    if (opened.enumeration) {
        realNames = opened.enumeration->hasRealAlternateNames();
        try {
            device = opened.enumeration->device();
            inode = opened.enumeration->inode();
            selfKnown = true;
        } catch (const EngineError&) {
            // Asked again, and reported, when the walk needs them.
        }
    }
    lock.lock();
    n->status = opened.status;
    n->reason = opened.reason;
    n->inner = std::move(opened.enumeration);
    n->selfKnown = selfKnown;
    n->device = device;
    n->inode = inode;
    n->realNames = realNames;
    if (!n->inner) {
        changeState(n->read, ReadState::Done, lock);
        return;
    }
    changeState(n->read, ReadState::Reading, lock);
    byFd_[n->inner->fd()] = n;
    for (const Node* up = n->parent.get(); selfKnown && up != nullptr; up = up->parent.get()) {
        if (up->selfKnown && up->device == device && up->inode == inode) {
            n->onPath = true;
            break;
        }
    }
}

// The next entries of `n`, each matching one looked up, on up to `threads` threads; true at the
// end of the directory. Called without the lock, by the one thread that has `n` taken up.
bool ReadAheadFileSystem::Impl::readBatch(Node& n, std::vector<ReadEntry>& batch, std::size_t size,
                                          int threads) {
    batch.clear();
    bool atEnd = false;
    const WildcardPattern matcher(n.pattern);
    while (batch.size() < size && !stop_) {
        ReadEntry read;
        if (!n.inner->next(read.entry)) {
            atEnd = true;
            break;
        }
        // Told apart here, outside the lock that publishing takes.
        read.matched = matcher.matches(read.entry.name);
        batch.push_back(std::move(read));
    }
    completeStatuses(n, batch, threads);
    for (ReadEntry& read : batch) {
        if (stop_) {
            return false;  // what is read is dropped with the run
        }
        DirEntry& entry = read.entry;
        read.walked = isWalkedSubdirectory(entry);
        if (read.matched && (entry.attributes & kDirectory) == 0 && !entry.infoKnown) {
            entry.info = n.fs->lookup(*n.inner, entry);
            entry.infoKnown = true;
        }
    }
    return atEnd;
}

// The status calls the directory's reading left to be made, side by side.
void ReadAheadFileSystem::Impl::completeStatuses(Node& n, std::vector<ReadEntry>& batch,
                                                 int threads) {
    std::vector<DirEntry*> pending;
    for (ReadEntry& read : batch) {
        if (read.entry.statusPending) {
            pending.push_back(&read.entry);
        }
    }
    if (pending.empty()) {
        return;
    }
    const DirectoryEnumeration& dir = *n.inner;
    // A run that ends stops the calls not yet made: on a slow share a batch takes long.
    callInParallel(pending.size(), threads, [&](std::size_t i) {
        if (!stop_) {
            n.fs->completeEntry(dir, *pending[i]);
        }
    });
}

void ReadAheadFileSystem::Impl::publish(Node& n, std::vector<ReadEntry>& batch, bool atEnd,
                                        const Lock& lock) {
    for (ReadEntry& read : batch) {
        const qint64 index = n.total++;
        if (read.walked) {
            n.subdirectories.push_back({index, read.entry});
        }
        if (read.matched && !n.listingForgone()) {
            n.anyMatched = true;
            n.matched.push_back(std::move(read.entry));
            ++held_;
        }
    }
    if (atEnd) {
        n.readError = n.inner->readError();
        changeState(n.read, ReadState::Done, lock);
    }
}

// The subdirectories of a directory read to its end become the next to read ahead, in the
// order the walk will take them.
void ReadAheadFileSystem::Impl::makeChildren(const std::shared_ptr<Node>& n,
                                             const Collator& collator, Lock& lock) {
    if (!n->rooted || n->demand == Demand::Passed || n->status != OpenStatus::Opened ||
        !n->children.empty() || stop_) {
        return;
    }
    std::vector<std::pair<QByteArray, QByteArray>> named;  // sort key, raw name
    for (const read_ahead::Subdirectory& s : n->subdirectories) {
        named.emplace_back(QByteArray(), s.entry.rawName);
    }
    const std::vector<read_ahead::Subdirectory> copy = n->subdirectories;
    const QString prefix = directoryPrefix(n->path.text);
    const QString userPattern = n->path.userPattern;
    const int fd = n->inner->fd();
    lock.unlock();
    for (std::size_t i = 0; i < copy.size(); ++i) {
        named[i].first = collator.sortKey(copy[i].entry.name);
    }
    std::sort(named.begin(), named.end());
    std::vector<std::shared_ptr<Node>> made;
    made.reserve(named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        auto child = std::make_shared<Node>();
        child->parent = n;
        child->depth = n->depth + 1;
        child->index = static_cast<int>(i);
        child->rooted = true;
        child->path = makeSubSearchPath(prefix, userPattern, fd, named[i].second);
        child->key = child->path.dirPath;
        child->pattern = child->path.pattern;
        child->demand = Demand::Foreseen;
        child->fs = n->fs;
        made.push_back(std::move(child));
    }
    lock.lock();
    if (n->demand == Demand::Passed || stop_) {
        return;
    }
    n->path.text.clear();
    n->path.text.squeeze();
    for (std::shared_ptr<Node>& child : made) {
        n->children.push_back(child);
        const Node* place = child.get();
        foreseen_.emplace(place, std::move(child));
    }
    issue(lock);
}

}  // namespace ostrivel
