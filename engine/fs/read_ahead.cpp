// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/read_ahead.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/common/errors.h"
#include "engine/fs/parallel_calls.h"
#include "engine/text/collation.h"
#include "engine/text/wildcard.h"

namespace ostrivel {

namespace {

struct Node;

// Compares two directories' places in the walk's depth-first order: a directory before what is
// below it, siblings by their index. It climbs the parents rather than keep a path per
// directory, whose length would make a deep tree's read-ahead cost the square of its depth.
struct WalkOrder {
    bool operator()(const Node* a, const Node* b) const;
};

template <typename T>
using InWalkOrder = std::map<const Node*, T, WalkOrder>;

// Entries read in one go before they are handed over: few enough that the first of them reach
// the listing soon, many enough that the lock is not taken per entry.
constexpr std::size_t kBatch = 32;
// Directories nobody waits for yet are read in longer runs, for fewer turns of the lock.
constexpr std::size_t kBatchAhead = 256;

// An entry as read, and what it is to the listing and the walk.
struct ReadEntry {
    DirEntry entry;
    bool matched = false;
    bool walked = false;
};

struct Subdirectory {
    qint64 index = 0;  // the entry's place among all entries of its directory
    DirEntry entry;
};

// One directory read for a run: read once, seen by the listing (its matching entries) and by
// the walk (every entry, subdirectories by name). Members below `pattern` are guarded by the
// owner's lock.
struct Node {
    std::shared_ptr<Node> parent;  // keeps the parent's directory open for opening this one
    int depth = 0;                 // below the top
    int index = 0;                 // among its parent's subdirectories, in the walk's order
    bool rooted = false;           // the top, or below it through directories read here
    QByteArray key;                // the path relative to the parent's directory
    QString pattern;               // what the listing matches
    FileSystem* fs = nullptr;      // what it is read through: its run's

    SearchPath path;  // what to open; the text goes once the subdirectories are made
    bool foreseen = false;
    bool dropped = false;  // the walk has gone past it, or the run ended
    bool opened = false;
    bool producing = false;
    bool done = false;
    bool broken = false;  // reading it ahead failed: it is read again when asked for
    OpenStatus status = OpenStatus::NothingFound;
    QString reason;
    std::unique_ptr<DirectoryEnumeration> inner;
    bool selfKnown = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool realNames = false;
    bool onPath = false;  // one of its own ancestors, as a bind mount leads back: not read ahead

    std::vector<DirEntry> matched;  // entries for the listing; those from `taken` on are held
    std::size_t taken = 0;
    bool anyMatched = false;
    bool listingForgone = false;  // nobody will take them: they are not kept
    std::vector<Subdirectory> subdirectories;
    qint64 total = 0;
    QString readError;

    bool listingClaimed = false;
    bool listingLive = false;
    bool walkClaimed = false;
    std::vector<std::weak_ptr<Node>> children;
};

}  // namespace

// Readers where the top of a run lies on a local file system: none beside the caller. A warm
// local disk answers at once, and handing its entries from thread to thread costs the layout
// about what the reads cost.
constexpr int kLocalReaders = 1;
// Directories read on the caller's thread at the start of a run on a local disk, to tell a cold
// cache from a warm one by whether reading them had to wait for the disk.
constexpr int kColdProbeDirectories = 32;

bool waitsOnEveryRead(const SearchPath& path) {
    struct statfs fs {};
    if (::statfs(path.dirPath.constData(), &fs) != 0) {
        return true;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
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
            return true;
        default:
            return false;
    }
}

class ReadAheadFileSystem::Impl {
  public:
    Impl(FileSystem& inner, FileSystem* shares, ReadAheadBounds bounds)
        : inner_(inner), shares_(shares), reading_(&inner), bounds_(bounds), run_(bounds) {
        for (int i = 0; i < bounds_.threads; ++i) {
            threads_.emplace_back([this, i] { work(i); });
        }
    }

    ~Impl() {
        if (shares_ != nullptr) {
            shares_->stopWaits();
        }
        {
            const std::lock_guard lock(m_);
            quit_ = true;
            stop_ = true;
        }
        work_.notify_all();
        spare_.notify_all();
        for (std::thread& t : threads_) {
            t.join();
        }
        if (shares_ != nullptr) {
            shares_->resumeWaits();
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void askFor(FileFacts facts) {
        inner_.askFor(facts);
        if (shares_ != nullptr) {
            shares_->askFor(facts);
        }
    }
    OpenResult open(const SearchPath& path, bool listing);
    // What a request outside the read-ahead is read through: the top of a run is asked where it
    // lies, a directory below is read as its run's are.
    FileSystem& readerFor(const SearchPath& path) {
        if (path.baseFd == AT_FDCWD) {
            return shares_ != nullptr && waitsOnEveryRead(path) ? *shares_ : inner_;
        }
        const std::lock_guard lock(m_);
        return *reading_;
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry);
    void endRun() noexcept;

    // The listing's entries read so far and not yet taken, into `out`; false at the end.
    bool takeListed(const std::shared_ptr<Node>& n, std::vector<DirEntry>& out);
    // The subdirectories read since `cursor`, and in `known` how many entries are read; false
    // at the end.
    bool takeWalked(const std::shared_ptr<Node>& n, std::size_t& cursor, qint64& known,
                    std::deque<Subdirectory>& out);
    void release(Node& n, bool listing);
    QString readErrorOf(const Node& n) {
        const std::lock_guard lock(m_);
        return n.readError;
    }

  private:
    std::shared_ptr<Node> find(const SearchPath& path);
    std::shared_ptr<Node> nodeFor(const SearchPath& path);
    void claim(const std::shared_ptr<Node>& n);
    OpenResult claimed(const std::shared_ptr<Node>& n, bool listing,
                       std::unique_lock<std::mutex>& lock);
    void readHere(const std::shared_ptr<Node>& n, std::unique_lock<std::mutex>& lock);
    void probe(const Node& n, bool fromDisk);
    void readOn(const std::shared_ptr<Node>& n, const Collator* collator,
                std::unique_lock<std::mutex>& lock);
    void openNode(const std::shared_ptr<Node>& n, std::unique_lock<std::mutex>& lock);
    bool readBatch(Node& n, std::vector<ReadEntry>& batch, std::size_t size, int threads);
    void completeStatuses(Node& n, std::vector<ReadEntry>& batch, int threads);
    void publish(Node& n, std::vector<ReadEntry>& batch, bool atEnd);
    void makeChildren(const std::shared_ptr<Node>& n, const Collator& collator,
                      std::unique_lock<std::mutex>& lock);
    const Collator* callerCollator();
    bool heldFull(const Node& n) const {
        if (n.listingForgone) {
            return false;
        }
        return n.matched.size() - n.taken >= static_cast<size_t>(bounds_.entriesHeld) ||
               (n.foreseen && held_ >= static_cast<size_t>(bounds_.entriesHeldInAll));
    }
    void issue();
    void wakeReaders();
    void work(int number);
    void forgoListing(Node& n) {
        n.listingForgone = true;
        held_ -= n.matched.size() - n.taken;
        std::vector<DirEntry>().swap(n.matched);
        n.taken = 0;
    }

    FileSystem& inner_;
    // Where the run's top lies on a share, its directories are read through `shares_`, whose
    // waits for an answer are bounded; `reading_` is the run's.
    FileSystem* shares_;
    FileSystem* reading_;
    const ReadAheadBounds bounds_;
    std::mutex m_;
    std::condition_variable progress_;  // a directory was read on, or a reader went idle
    std::condition_variable work_;      // a directory to read ahead, or the end
    std::condition_variable spare_;     // the readers in use changed, or the end
    // Directories to read ahead, in the walk's order. Weak: one the walk has claimed or gone past
    // before a reader came to it is not kept, nor its directory open, by its place here.
    std::deque<std::weak_ptr<Node>> tasks_;
    InWalkOrder<std::shared_ptr<Node>> foreseen_;  // subdirectories not yet read
    InWalkOrder<std::shared_ptr<Node>> ahead_;     // read or being read, not asked for
    std::shared_ptr<Node> top_;
    std::shared_ptr<Node> unopened_;  // the last directory the walk could not open
    std::unordered_map<int, std::weak_ptr<Node>> byFd_;
    std::atomic<bool> stop_ = false;
    bool quit_ = false;
    int busy_ = 0;
    int waiters_ = 0;      // callers waiting for a reader
    int idle_ = 0;         // readers waiting for work
    ReadAheadBounds run_;  // this run's: its readers read, the others wait
    bool remote_ = false;  // this run's top waits on every read
    int probing_ = 0;  // directories still to read here before a local run's cache counts as warm
    std::size_t held_ = 0;                      // entries for the listing held, in every directory
    std::unique_ptr<Collator> callerCollator_;  // for directories the caller reads itself
    std::vector<std::thread> threads_;
};

namespace {

bool WalkOrder::operator()(const Node* a, const Node* b) const {
    const Node* x = a;
    const Node* y = b;
    while (x->depth > y->depth) {
        x = x->parent.get();
    }
    while (y->depth > x->depth) {
        y = y->parent.get();
    }
    if (x == y) {
        return a->depth < b->depth;  // one is below the other
    }
    while (x->parent != y->parent) {
        x = x->parent.get();
        y = y->parent.get();
    }
    return x->index < y->index;
}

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
            child && !child->broken && child->key == path.dirPath) {
            return child;
        }
    }
    return nullptr;
}

// The node for a request, made now when it was not foreseen.
std::shared_ptr<Node> ReadAheadFileSystem::Impl::nodeFor(const SearchPath& path) {
    if (std::shared_ptr<Node> found = find(path); found && !found->broken) {
        return found;
    }
    auto n = std::make_shared<Node>();
    n->fs = reading_;
    n->key = path.dirPath;
    n->pattern = path.pattern;
    n->path = path;
    if (path.baseFd == AT_FDCWD) {
        n->rooted = true;
        top_ = n;
        run_ = bounds_;
        const bool share = (bounds_.threads > 0 || shares_ != nullptr) && waitsOnEveryRead(path);
        reading_ = share && shares_ != nullptr ? shares_ : &inner_;
        n->fs = reading_;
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

// A foreseen directory is asked for: what the walk has gone past will not be asked for.
void ReadAheadFileSystem::Impl::claim(const std::shared_ptr<Node>& n) {
    if (!n->foreseen || n->dropped) {
        return;
    }
    for (auto* map : {&foreseen_, &ahead_}) {
        const auto end = map->lower_bound(n.get());
        for (auto it = map->begin(); it != end; ++it) {
            it->second->dropped = true;
            forgoListing(*it->second);
        }
        map->erase(map->begin(), end);
        map->erase(n.get());
    }
    n->foreseen = false;
    issue();
}

OpenResult ReadAheadFileSystem::Impl::open(const SearchPath& path, bool listing) {
    std::unique_lock lock(m_);
    std::shared_ptr<Node> n = nodeFor(path);
    const bool taken = listing ? n->listingClaimed || n->listingForgone : n->walkClaimed;
    if (taken || (listing && n->pattern != path.pattern)) {
        // Asked for again, or for other entries: read anew, as the caller asks.
        FileSystem& fs = *n->fs;
        lock.unlock();
        return listing ? fs.open(path, false) : fs.openForSubdirectories(path);
    }
    claim(n);
    return claimed(n, listing, lock);
}

OpenResult ReadAheadFileSystem::Impl::claimed(const std::shared_ptr<Node>& n, bool listing,
                                              std::unique_lock<std::mutex>& lock) {
    (listing ? n->listingClaimed : n->walkClaimed) = true;
    // How the directory opened is known once it is open and, for the listing, once an entry
    // matched or none can any more.
    while (!n->opened || (listing && !n->anyMatched && !n->done)) {
        readHere(n, lock);
    }
    if (n->status != OpenStatus::Opened) {
        if (!listing) {
            // The listing asks for it next, and gets the same answer, not a second reading: a
            // share that did not answer would keep it waiting as long again.
            unopened_ = n;
        }
        return {n->status, n->reason, nullptr};
    }
    if (listing && !n->anyMatched) {
        if (!n->readError.isEmpty()) {
            return {OpenStatus::Unreadable, n->readError, nullptr};
        }
        return {};
    }
    if (listing) {
        n->listingLive = true;
    }
    return {OpenStatus::Opened, {}, std::make_unique<NodeView>(*this, n, listing)};
}

// The caller needs more of `n`: it reads on itself, unless a reader is at it already.
void ReadAheadFileSystem::Impl::readHere(const std::shared_ptr<Node>& n,
                                         std::unique_lock<std::mutex>& lock) {
    if (n->broken) {
        throw EngineError(QStringLiteral("Cannot read directory ") + decodeName(n->key));
    }
    if (n->producing) {
        ++waiters_;
        progress_.wait(lock);
        --waiters_;
        return;
    }
    n->producing = true;
    const std::int64_t before = probing_ > 0 ? inner_.diskReads() : 0;
    readOn(n, nullptr, lock);
    if (probing_ > 0) {
        probe(*n, inner_.diskReads() > before);
    }
}

// A directory read on the caller's thread while a local run tells a cold cache from a warm one:
// one that had to be read from the disk turns the readers on, for the disk's waits to overlap.
void ReadAheadFileSystem::Impl::probe(const Node& n, bool fromDisk) {
    if (fromDisk) {
        probing_ = 0;
        run_ = readAheadBounds(kColdDiskJobs);
        spare_.notify_all();
        issue();
    } else if (n.done) {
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
    std::unique_lock lock(m_);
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
        if (n->done) {
            std::vector<DirEntry>().swap(n->matched);
            return false;
        }
        readHere(n, lock);
    }
}

bool ReadAheadFileSystem::Impl::takeWalked(const std::shared_ptr<Node>& n, std::size_t& cursor,
                                           qint64& known, std::deque<Subdirectory>& out) {
    std::unique_lock lock(m_);
    for (;;) {
        if (known < n->total) {
            for (; cursor < n->subdirectories.size(); ++cursor) {
                out.push_back(n->subdirectories[cursor]);
            }
            known = n->total;
            return true;
        }
        if (n->done) {
            n->subdirectories.clear();
            n->subdirectories.shrink_to_fit();
            return false;
        }
        if (!n->listingLive && !n->listingForgone) {
            forgoListing(*n);
        }
        readHere(n, lock);
    }
}

void ReadAheadFileSystem::Impl::release(Node& n, bool listing) {
    const std::lock_guard lock(m_);
    if (listing) {
        n.listingLive = false;
        forgoListing(n);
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

void ReadAheadFileSystem::Impl::openNode(const std::shared_ptr<Node>& n,
                                         std::unique_lock<std::mutex>& lock) {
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
    n->opened = true;
    n->status = opened.status;
    n->reason = opened.reason;
    n->inner = std::move(opened.enumeration);
    n->selfKnown = selfKnown;
    n->device = device;
    n->inode = inode;
    n->realNames = realNames;
    if (!n->inner) {
        n->done = true;
        return;
    }
    byFd_[n->inner->fd()] = n;
    for (const Node* up = n->parent.get(); selfKnown && up != nullptr; up = up->parent.get()) {
        if (up->selfKnown && up->device == device && up->inode == inode) {
            n->onPath = true;
            break;
        }
    }
}

// Reads `n` on until it is done, holds as many entries as it may, or the run ends; `collator` is
// a reader's own, or none on the caller's thread. Called with the lock held and `n->producing`
// set; returns with the lock held and it cleared.
void ReadAheadFileSystem::Impl::readOn(const std::shared_ptr<Node>& n, const Collator* collator,
                                       std::unique_lock<std::mutex>& lock) {
    if (!n->opened) {
        openNode(n, lock);
    }
    std::vector<ReadEntry> batch;
    // A directory read ahead stops when it holds its share; one being listed is read a batch at
    // a time, as the listing takes them.
    const bool forCaller = !n->foreseen;
    while (!n->done && !stop_ && !heldFull(*n) && !(n->onPath && n->foreseen)) {
        const bool waitedFor = forCaller || n->listingClaimed || n->walkClaimed;
        // The readers not busy with directories of their own share out this one's lookups with
        // the others being read, so the lookups in flight stay about as many as the readers.
        const int idle = std::max(run_.threads - busy_, 0);
        const int threads = std::min(1 + idle / std::max(busy_, 1), std::max(run_.threads, 1));
        lock.unlock();
        const bool atEnd = readBatch(*n, batch, waitedFor ? kBatch : kBatchAhead, threads);
        lock.lock();
        publish(*n, batch, atEnd);
        if (waiters_ > 0) {
            progress_.notify_all();
        }
        if (forCaller) {
            break;
        }
    }
    n->producing = false;
    if (collator == nullptr && n->done) {
        collator = callerCollator();
    }
    if (n->done && collator != nullptr && !n->onPath) {
        makeChildren(n, *collator, lock);
    }
    if (n->done) {
        // Only its subdirectories' paths needed it; a deep tree must not keep one per level.
        n->path.text = QString();
    }
    if (waiters_ > 0) {
        progress_.notify_all();
    }
}

// The next entries of `n`, each matching one looked up, on up to `threads` threads; true at the
// end of the directory.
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

void ReadAheadFileSystem::Impl::publish(Node& n, std::vector<ReadEntry>& batch, bool atEnd) {
    for (ReadEntry& read : batch) {
        const qint64 index = n.total++;
        if (read.walked) {
            n.subdirectories.push_back({index, read.entry});
        }
        if (read.matched && !n.listingForgone) {
            n.anyMatched = true;
            n.matched.push_back(std::move(read.entry));
            ++held_;
        }
    }
    if (atEnd) {
        n.readError = n.inner->readError();
        n.done = true;
    }
}

// The subdirectories of a directory read to its end become the next to read ahead, in the
// order the walk will take them.
void ReadAheadFileSystem::Impl::makeChildren(const std::shared_ptr<Node>& n,
                                             const Collator& collator,
                                             std::unique_lock<std::mutex>& lock) {
    if (!n->rooted || n->dropped || n->status != OpenStatus::Opened || !n->children.empty() ||
        stop_) {
        return;
    }
    std::vector<std::pair<QByteArray, QByteArray>> named;  // sort key, raw name
    for (const Subdirectory& s : n->subdirectories) {
        named.emplace_back(QByteArray(), s.entry.rawName);
    }
    const std::vector<Subdirectory> copy = n->subdirectories;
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
        child->foreseen = true;
        child->fs = n->fs;
        made.push_back(std::move(child));
    }
    lock.lock();
    if (n->dropped || stop_) {
        return;
    }
    n->path.text.clear();
    n->path.text.squeeze();
    for (std::shared_ptr<Node>& child : made) {
        n->children.push_back(child);
        const Node* place = child.get();
        foreseen_.emplace(place, std::move(child));
    }
    issue();
}

// The next directories of the walk are read first. Those read ahead further on do not hold them
// back, so a wide level read early leaves room for what the walk reaches sooner, up to a hard
// bound on the directories held.
void ReadAheadFileSystem::Impl::issue() {
    while (!foreseen_.empty() && static_cast<int>(ahead_.size()) < run_.directoriesHeld) {
        auto first = foreseen_.begin();
        if (static_cast<int>(ahead_.size()) >= run_.directoriesAhead) {
            int sooner = 0;
            const WalkOrder before;
            for (auto it = ahead_.begin(); it != ahead_.end() && sooner < run_.directoriesAhead &&
                                           before(it->first, first->first);
                 ++it) {
                ++sooner;
            }
            if (sooner >= run_.directoriesAhead) {
                break;
            }
        }
        tasks_.push_back(first->second);
        ahead_.emplace(first->first, std::move(first->second));
        foreseen_.erase(first);
    }
    wakeReaders();
}

// Idle readers are ahead of the walk: on a local disk, woken for each directory it claims, they
// would cost it a wake-up call per directory, more than the reads themselves. There they are
// woken once a batch of directories is queued, or at once when little is read ahead. Where every
// read waits for a server, a reader's wait costs more than a wake-up, and each is woken at once.
void ReadAheadFileSystem::Impl::wakeReaders() {
    if (idle_ == 0 || tasks_.empty()) {
        return;
    }
    const auto batch =
        static_cast<std::ptrdiff_t>(remote_ ? 1 : std::max(1, run_.directoriesAhead / 8));
    const auto queued = static_cast<std::ptrdiff_t>(tasks_.size());
    // Queued tasks the walk has gone past are no longer ahead: this errs towards waking.
    const auto readAhead = static_cast<std::ptrdiff_t>(ahead_.size()) - queued;
    if (queued >= batch || readAhead < batch) {
        work_.notify_all();
    }
}

void ReadAheadFileSystem::Impl::work(int number) {
    const Collator collator = Collator::forSystemLocale();
    std::unique_lock lock(m_);
    for (;;) {
        // Readers beyond this run's number wait apart, so a task wakes only one that may take it.
        ++idle_;
        while (!quit_ && (number >= run_.threads || tasks_.empty())) {
            (number < run_.threads ? work_ : spare_).wait(lock);
        }
        --idle_;
        if (quit_) {
            return;
        }
        const std::shared_ptr<Node> n = tasks_.front().lock();
        tasks_.pop_front();
        if (!n || n->producing || n->done || n->dropped || n->broken || stop_) {
            continue;
        }
        n->producing = true;
        ++busy_;
        try {
            readOn(n, &collator, lock);
        } catch (const std::exception&) {
            // The caller reads it again when it comes to it, and meets the error itself.
            if (!lock.owns_lock()) {
                lock.lock();
            }
            n->broken = true;
            n->producing = false;
        }
        --busy_;
        if (waiters_ > 0) {
            progress_.notify_all();
        }
    }
}

void ReadAheadFileSystem::Impl::endRun() noexcept {
    std::deque<std::weak_ptr<Node>> tasks;
    InWalkOrder<std::shared_ptr<Node>> foreseen;
    InWalkOrder<std::shared_ptr<Node>> ahead;
    std::shared_ptr<Node> top;
    std::shared_ptr<Node> unopened;
    {
        std::unique_lock lock(m_);
        stop_ = true;
        tasks.swap(tasks_);
        foreseen.swap(foreseen_);
        ahead.swap(ahead_);
        top.swap(top_);
        unopened.swap(unopened_);
        for (auto* map : {&foreseen, &ahead}) {
            for (auto& [order, n] : *map) {
                n->dropped = true;
                forgoListing(*n);
            }
        }
        if (top) {
            forgoListing(*top);
        }
        byFd_.clear();
        // A reader may wait for a share that no longer answers: its wait ends now.
        if (shares_ != nullptr) {
            shares_->stopWaits();
        }
        ++waiters_;
        progress_.wait(lock, [this] { return busy_ == 0; });
        --waiters_;
        stop_ = false;
        if (shares_ != nullptr) {
            shares_->resumeWaits();
        }
    }
    // Released here, outside the lock: their directories close.
}

ReadAheadBounds readAheadBounds(int jobs) {
    if (jobs == kAutomaticJobs) {
        ReadAheadBounds bounds = readAheadBounds(kShareJobs);
        bounds.automatic = true;
        return bounds;
    }
    if (jobs <= 1) {
        return {0, 0, 0, 512, 0};
    }
    // Measured on a share with 1 ms round trips: the walk's next 256 directories keep 16 threads
    // busy, where 64 left them waiting for the walk to come down to them.
    const int ahead = std::min(256, 16 * jobs);
    return {jobs, ahead, 2 * ahead, 512, 32768};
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

OpenResult ReadAheadFileSystem::openAll(const SearchPath& path) {
    return impl_->readerFor(path).openAll(path);
}

}  // namespace ostrivel
