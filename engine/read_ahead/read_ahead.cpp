// SPDX-License-Identifier: GPL-3.0-or-later
// The requests of the walk and the listing: which directory each names, what they claim of it,
// and the views they read it through.
#include "engine/read_ahead/read_ahead.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/common/errors.h"
#include "engine/read_ahead/read_ahead_pool.h"
#include "engine/text/path_text.h"

namespace ostrivel {

using read_ahead::changeState;
using read_ahead::Demand;
using read_ahead::ListingClaim;
using read_ahead::Node;
using read_ahead::ReadState;
using read_ahead::Subdirectory;
using read_ahead::WalkClaim;

namespace {

// Directories read on the caller's thread at the start of a run on a local disk, to tell a cold
// cache from a warm one by whether reading them had to wait for the disk.
constexpr int kColdProbeDirectories = 32;

class NodeView final : public DirectoryEnumeration {
  public:
    NodeView(ReadAheadFileSystem::Impl& impl, std::shared_ptr<Node> node, bool listing)
        : impl_(impl), node_(std::move(node)), listing_(listing) {}
    NodeView(const NodeView&) = delete;
    NodeView& operator=(const NodeView&) = delete;
    ~NodeView() override { impl_.release(*node_, listing_); }

    // Entries are taken from the shared directory in bulk, so the lock is not taken per entry.
    bool next(DirEntry& entry) override {
        if (listing_) {
            if (at_ == taken_.size()) {
                taken_.clear();
                at_ = 0;
                if (!impl_.takeListed(node_, taken_)) {
                    return false;
                }
            }
            entry = std::move(taken_[at_++]);
            return true;
        }
        if (index_ == known_ && !impl_.takeWalked(node_, cursor_, known_, subdirectories_)) {
            return false;
        }
        if (!subdirectories_.empty() && subdirectories_.front().index == index_) {
            entry = std::move(subdirectories_.front().entry);
            subdirectories_.pop_front();
        } else {
            // Only the subdirectories matter to the walk; the rest are counted, not kept.
            entry = DirEntry();
        }
        ++index_;
        return true;
    }
    // What follows was set before the view was made, once the directory had opened.
    int fd() const override { return node_->inner->fd(); }
    dev_t device() const override {
        return node_->selfKnown ? node_->device : node_->inner->device();
    }
    ino_t inode() const override { return node_->selfKnown ? node_->inode : node_->inner->inode(); }
    bool hasRealAlternateNames() const override { return node_->realNames; }
    QString readError() const override { return impl_.readErrorOf(*node_); }

    const DirectoryEnumeration& inner() const { return *node_->inner; }
    FileSystem& fileSystem() const { return *node_->fs; }

  private:
    ReadAheadFileSystem::Impl& impl_;
    std::shared_ptr<Node> node_;
    bool listing_;
    std::vector<DirEntry> taken_;  // the listing's entries taken, from `at_` on not yet given
    std::size_t at_ = 0;
    std::size_t cursor_ = 0;  // subdirectories taken
    qint64 known_ = 0;        // entries whose kind is known
    qint64 index_ = 0;        // entries given
    std::deque<Subdirectory> subdirectories_;
};

}  // namespace

FileSystem& ReadAheadFileSystem::Impl::readerFor(const SearchPath& path) {
    if (path.baseFd == AT_FDCWD) {
        return shares_ != nullptr && waitsOnEveryRead(inner_.kindOf(path)) ? *shares_ : inner_;
    }
    const std::lock_guard lock(m_);
    return *reading_;
}

QString ReadAheadFileSystem::Impl::readErrorOf(const Node& n) {
    const std::lock_guard lock(m_);
    return n.readError;
}

// The directory a request names: the run's top, or a subdirectory of a directory handed out.
std::shared_ptr<Node> ReadAheadFileSystem::Impl::find(const SearchPath& path) {
    if (path.baseFd == AT_FDCWD) {
        return top_ && top_->key == path.dirPath ? top_ : nullptr;
    }
    const auto parentAt = byFd_.find(path.baseFd);
    if (parentAt == byFd_.end()) {
        return nullptr;
    }
    const std::shared_ptr<Node> parent = parentAt->second.lock();
    if (!parent || !parent->inner || parent->inner->fd() != path.baseFd) {
        return nullptr;
    }
    for (const std::weak_ptr<Node>& c : parent->children) {
        if (std::shared_ptr<Node> child = c.lock();
            child && child->read != ReadState::Broken && child->key == path.dirPath) {
            return child;
        }
    }
    return nullptr;
}

// The node for a request, made now when it was not foreseen.
std::shared_ptr<Node> ReadAheadFileSystem::Impl::nodeFor(const SearchPath& path) {
    if (std::shared_ptr<Node> found = find(path); found && found->read != ReadState::Broken) {
        return found;
    }
    auto n = std::make_shared<Node>();
    n->fs = reading_;
    n->key = path.dirPath;
    n->pattern = path.pattern;
    n->path = path;
    if (path.baseFd == AT_FDCWD) {
        beginRun(*n, path);
        top_ = n;
    } else if (const auto parentAt = byFd_.find(path.baseFd); parentAt != byFd_.end()) {
        if (std::shared_ptr<Node> parent = parentAt->second.lock();
            parent && parent->inner && parent->inner->fd() == path.baseFd) {
            n->parent = parent;
            n->depth = parent->depth + 1;
            n->rooted = false;  // not foreseen: nothing below it is read ahead
            parent->children.push_back(n);
        }
    }
    return n;
}

// A new top: the run's readers and what its directories are read through follow from the kind
// of file system it lies on.
void ReadAheadFileSystem::Impl::beginRun(Node& top, const SearchPath& path) {
    top.rooted = true;
    run_ = bounds_;
    const bool share =
        (bounds_.threads > 0 || shares_ != nullptr) && waitsOnEveryRead(inner_.kindOf(path));
    reading_ = share && shares_ != nullptr ? shares_ : &inner_;
    top.fs = reading_;
    remote_ = bounds_.threads > 0 && share;
    if (share && shares_ != nullptr) {
        // The readers of a run wait for the lock at its start anyway.
        shares_->prepare(std::max(run_.threads, 1));
    }
    probing_ = 0;
    if (bounds_.automatic && !remote_) {
        run_ = readAheadBounds(kLocalReaders);
        probing_ = kColdProbeDirectories;
    }
    spare_.notify_all();
}

// A directory read ahead is asked for: what the walk has gone past will not be asked for.
void ReadAheadFileSystem::Impl::claim(const std::shared_ptr<Node>& n, const Lock& lock) {
    if (n->demand != Demand::Foreseen && n->demand != Demand::Queued) {
        return;
    }
    for (auto* map : {&foreseen_, &ahead_}) {
        const auto end = map->lower_bound(n.get());
        for (auto it = map->begin(); it != end; ++it) {
            pass(*it->second, lock);
        }
        map->erase(map->begin(), end);
        map->erase(n.get());
    }
    changeState(n->demand, Demand::Asked, lock);
    issue(lock);
}

OpenResult ReadAheadFileSystem::Impl::open(const SearchPath& path, bool listing) {
    Lock lock(m_);
    std::shared_ptr<Node> n = nodeFor(path);
    const bool taken =
        listing ? n->listing != ListingClaim::Unclaimed : n->walk != WalkClaim::Unclaimed;
    if (taken || (listing && n->pattern != path.pattern)) {
        // Asked for again, or for other entries: read anew, as the caller asks.
        FileSystem& fs = *n->fs;
        lock.unlock();
        return listing ? fs.open(path, false) : fs.openForSubdirectories(path);
    }
    claim(n, lock);
    return claimed(n, listing, lock);
}

OpenResult ReadAheadFileSystem::Impl::claimed(const std::shared_ptr<Node>& n, bool listing,
                                              Lock& lock) {
    if (listing) {
        changeState(n->listing, ListingClaim::Claimed, lock);
    } else {
        changeState(n->walk, WalkClaim::Claimed, lock);
    }
    // How the directory opened is known once it is open and, for the listing, once an entry
    // matched or none can any more. One that broke fails here (readHere).
    while (!n->opened() || (listing && !n->anyMatched && !n->done())) {
        readHere(n, lock);
    }
    if (n->status != OpenStatus::Opened) {
        if (listing) {
            forgoListing(*n, lock);
        } else {
            // The listing asks for it next, and gets the same answer, not a second reading: a
            // share that did not answer would keep it waiting as long again.
            unopened_ = n;
        }
        return {n->status, n->reason, nullptr};
    }
    if (listing && !n->anyMatched) {
        forgoListing(*n, lock);
        if (!n->readError.isEmpty()) {
            return {OpenStatus::Unreadable, n->readError, nullptr};
        }
        return {};
    }
    if (listing) {
        changeState(n->listing, ListingClaim::Live, lock);
    }
    return {OpenStatus::Opened, {}, std::make_unique<NodeView>(*this, n, listing)};
}

// The caller needs more of `n`: it reads on itself, unless a reader is at it already.
void ReadAheadFileSystem::Impl::readHere(const std::shared_ptr<Node>& n, Lock& lock) {
    if (n->read == ReadState::Broken) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::ReadAhead", "Cannot read directory %1")
                .arg(decodeName(n->key)));
    }
    if (n->inProgress()) {
        ++waiters_;
        progress_.wait(lock);
        --waiters_;
        return;
    }
    takeUp(*n, lock);
    const std::int64_t before = probing_ > 0 ? inner_.diskReads() : 0;
    try {
        readOn(n, nullptr, lock);
    } catch (...) {
        broke(*n, lock);
        throw;
    }
    if (probing_ > 0) {
        probe(*n, inner_.diskReads() > before, lock);
    }
}

// A directory read on the caller's thread while a local run tells a cold cache from a warm one:
// one that had to be read from the disk turns the readers on, for the disk's waits to overlap.
void ReadAheadFileSystem::Impl::probe(const Node& n, bool fromDisk, const Lock& lock) {
    if (fromDisk) {
        probing_ = 0;
        run_ = readAheadBounds(kColdDiskReaders);
        spare_.notify_all();
        issue(lock);
    } else if (n.done()) {
        --probing_;
    }
}

const Collator* ReadAheadFileSystem::Impl::callerCollator() {
    // Subdirectories are only foreseen for readers to read them ahead, and while a run may still
    // turn them on.
    if (run_.threads == 0 && probing_ == 0) {
        return nullptr;
    }
    if (!callerCollator_) {
        callerCollator_ = std::make_unique<Collator>(Collator::forSystemLocale());
    }
    return callerCollator_.get();
}

bool ReadAheadFileSystem::Impl::takeListed(const std::shared_ptr<Node>& n,
                                           std::vector<DirEntry>& out) {
    Lock lock(m_);
    for (;;) {
        if (n->taken < n->matched.size()) {
            held_ -= n->matched.size() - n->taken;
            if (n->taken == 0) {
                out.swap(n->matched);
            } else {
                std::move(n->matched.begin() + static_cast<std::ptrdiff_t>(n->taken),
                          n->matched.end(), std::back_inserter(out));
            }
            n->matched.clear();
            n->taken = 0;
            return true;
        }
        if (n->done()) {
            std::vector<DirEntry>().swap(n->matched);
            return false;
        }
        readHere(n, lock);
    }
}

bool ReadAheadFileSystem::Impl::takeWalked(const std::shared_ptr<Node>& n, std::size_t& cursor,
                                           qint64& known, std::deque<Subdirectory>& out) {
    Lock lock(m_);
    for (;;) {
        if (known < n->total) {
            for (; cursor < n->subdirectories.size(); ++cursor) {
                out.push_back(n->subdirectories[cursor]);
            }
            known = n->total;
            return true;
        }
        if (n->done()) {
            n->subdirectories.clear();
            n->subdirectories.shrink_to_fit();
            return false;
        }
        // Reading on for the walk alone: no listing will take what matches, but a live one.
        if (n->listing != ListingClaim::Live) {
            forgoListing(*n, lock);
        }
        readHere(n, lock);
    }
}

void ReadAheadFileSystem::Impl::release(Node& n, bool listing) {
    const Lock lock(m_);
    if (listing) {
        forgoListing(n, lock);
    }
}

FileInfo ReadAheadFileSystem::Impl::lookup(const DirectoryEnumeration& dir, const DirEntry& entry) {
    if (entry.infoKnown) {
        return entry.info;
    }
    if (const auto* view = dynamic_cast<const NodeView*>(&dir)) {
        return view->fileSystem().lookup(view->inner(), entry);
    }
    return reading_->lookup(dir, entry);
}

ReadAheadBounds readAheadBounds(ReaderCount readers) {
    if (readers.isAutomatic()) {
        ReadAheadBounds bounds = readAheadBounds(kShareReaders);
        bounds.automatic = true;
        return bounds;
    }
    const int threads = readers.poolThreads();
    if (threads == 0) {
        return {0, 0, 0, 512, 0};
    }
    // Measured on a share with 1 ms round trips: the walk's next 256 directories keep 16 threads
    // busy, where 64 left them waiting for the walk to come down to them.
    const int ahead = std::min(256, 16 * threads);
    return {threads, ahead, 2 * ahead, 512, 32768};
}

ReadAheadFileSystem::ReadAheadFileSystem(FileSystem& inner, ReadAheadBounds bounds,
                                         FileSystem* shares)
    : inner_(inner), impl_(std::make_unique<Impl>(inner, shares, bounds)) {}

ReadAheadFileSystem::~ReadAheadFileSystem() = default;

OpenResult ReadAheadFileSystem::open(const SearchPath& path, bool matchAll) {
    if (matchAll) {
        return impl_->readerFor(path).open(path, true);
    }
    return impl_->open(path, true);
}

OpenResult ReadAheadFileSystem::openForSubdirectories(const SearchPath& path) {
    return impl_->open(path, false);
}

OpenResult ReadAheadFileSystem::openAll(const SearchPath& path) {
    return impl_->readerFor(path).openAll(path);
}

FileInfo ReadAheadFileSystem::lookup(const DirectoryEnumeration& dir, const DirEntry& entry) {
    return impl_->lookup(dir, entry);
}

// Both file systems a run may read through look up what it asks for.
void ReadAheadFileSystem::askFor(FileFacts facts) {
    impl_->askFor(facts);
}

void ReadAheadFileSystem::endRun() noexcept {
    impl_->endRun();
}

}  // namespace ostrivel
