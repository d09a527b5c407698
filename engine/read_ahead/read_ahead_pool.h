// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/read_ahead/read_ahead.h"
#include "engine/read_ahead/read_ahead_node.h"
#include "engine/text/collation.h"

namespace ostrivel {

// The read-ahead's inside: the directories of the run (read_ahead_node.h), the pool of readers
// and their queue (read_ahead_pool.cpp), the reading of one directory (read_ahead_reading.cpp),
// and the requests of the walk and the listing (read_ahead.cpp). One lock, `m_`, guards every
// member below it and every node's states.
class ReadAheadFileSystem::Impl {
  public:
    using Lock = std::unique_lock<std::mutex>;
    using Node = read_ahead::Node;
    using ReadEntry = read_ahead::ReadEntry;
    using Subdirectory = read_ahead::Subdirectory;
    template <typename T>
    using InWalkOrder = read_ahead::InWalkOrder<T>;

    Impl(FileSystem& inner, FileSystem* shares, ReadAheadBounds bounds);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Both file systems a run may read through look up what the run's outputs show.
    void askFor(FileFacts facts) {
        inner_.askFor(facts);
        if (shares_ != nullptr) {
            shares_->askFor(facts);
        }
    }
    OpenResult open(const SearchPath& path, bool listing);
    // What a request outside the read-ahead is read through: the top of a run is asked where it
    // lies, a directory below is read as its run's are.
    FileSystem& readerFor(const SearchPath& path);
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry);
    void endRun() noexcept;

    // The listing's entries read so far and not yet taken, into `out`; false at the end.
    bool takeListed(const std::shared_ptr<Node>& n, std::vector<DirEntry>& out);
    // The subdirectories read since `cursor`, and in `known` how many entries are read; false
    // at the end.
    bool takeWalked(const std::shared_ptr<Node>& n, std::size_t& cursor, qint64& known,
                    std::deque<Subdirectory>& out);
    void release(Node& n, bool listing);
    QString readErrorOf(const Node& n);

  private:
    // The requests (read_ahead.cpp).
    std::shared_ptr<Node> find(const SearchPath& path);
    std::shared_ptr<Node> nodeFor(const SearchPath& path);
    void beginRun(Node& top, const SearchPath& path);
    void claim(const std::shared_ptr<Node>& n, const Lock& lock);
    OpenResult claimed(const std::shared_ptr<Node>& n, bool listing, Lock& lock);
    void readHere(const std::shared_ptr<Node>& n, Lock& lock);
    void probe(const Node& n, bool fromDisk, const Lock& lock);
    const Collator* callerCollator();

    // The reading of one directory (read_ahead_reading.cpp).
    void takeUp(Node& n, const Lock& lock);
    void readOn(const std::shared_ptr<Node>& n, const Collator* collator, Lock& lock);
    void broke(Node& n, Lock& lock);
    void openNode(const std::shared_ptr<Node>& n, Lock& lock);
    bool readBatch(Node& n, std::vector<ReadEntry>& batch, std::size_t size, int threads);
    void completeStatuses(Node& n, std::vector<ReadEntry>& batch, int threads);
    void publish(Node& n, std::vector<ReadEntry>& batch, bool atEnd, const Lock& lock);
    void makeChildren(const std::shared_ptr<Node>& n, const Collator& collator, Lock& lock);
    bool heldFull(const Node& n) const;
    void forgoListing(Node& n, const Lock& lock);

    // The pool and its queue (read_ahead_pool.cpp).
    void issue(const Lock& lock);
    void wakeReaders();
    void work(int number);
    void pass(Node& n, const Lock& lock);
    void notifyWaiters();

    FileSystem& inner_;
    // Where the run's top lies on a share, its directories are read through `shares_`, whose
    // waits for an answer are bounded; `reading_` is the run's.
    FileSystem* shares_;
    FileSystem* reading_;
    const ReadAheadBounds bounds_;
    std::mutex m_;
    // Whoever waits for more of a directory another thread reads (readHere), or for every
    // reader to be done (endRun), waits here; `waiters_` counts them, so a reader notifies only
    // when someone waits. Notified when a directory was read on or stopped being read, and when
    // a reader is done with one.
    std::condition_variable progress_;
    // This run's readers (those numbered below run_.threads) wait here for a task; notified
    // when one is queued, and at the end.
    std::condition_variable work_;
    // The other readers wait here, so a task wakes only one that may take it; notified when the
    // run's number of readers changes, and at the end.
    std::condition_variable spare_;
    // Directories to read ahead, in the walk's order. Weak: one the walk has claimed or gone past
    // before a reader came to it is not kept, nor its directory open, by its place here.
    std::deque<std::weak_ptr<Node>> tasks_;
    InWalkOrder<std::shared_ptr<Node>> foreseen_;  // Demand::Foreseen: not yet queued
    InWalkOrder<std::shared_ptr<Node>> ahead_;     // Demand::Queued: read or being read
    std::shared_ptr<Node> top_;
    std::shared_ptr<Node> unopened_;  // the last directory the walk could not open
    std::unordered_map<int, std::weak_ptr<Node>> byFd_;
    std::atomic<bool> stop_ = false;
    bool quit_ = false;
    int busy_ = 0;
    int waiters_ = 0;      // callers waiting on progress_
    int idle_ = 0;         // readers waiting for work
    ReadAheadBounds run_;  // this run's: its readers read, the others wait
    bool remote_ = false;  // this run's top waits on every read
    int probing_ = 0;  // directories still to read here before a local run's cache counts as warm
    std::size_t held_ = 0;                      // entries for the listing held, in every directory
    std::unique_ptr<Collator> callerCollator_;  // for directories the caller reads itself
    std::vector<std::thread> threads_;
};

}  // namespace ostrivel
