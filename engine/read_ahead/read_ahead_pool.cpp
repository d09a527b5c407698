// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of readers: its threads, the queue of directories to read ahead in the walk's order,
// and the end of a run.
#include "engine/read_ahead/read_ahead_pool.h"

#include <algorithm>
#include <exception>

namespace ostrivel {

using read_ahead::changeState;
using read_ahead::Demand;
using read_ahead::ReadState;
using read_ahead::WalkOrder;

ReadAheadFileSystem::Impl::Impl(FileSystem& inner, FileSystem* shares, ReadAheadBounds bounds)
    : inner_(inner), shares_(shares), reading_(&inner), bounds_(bounds), run_(bounds) {
    for (int i = 0; i < bounds_.threads; ++i) {
        threads_.emplace_back([this, i] { work(i); });
    }
}

ReadAheadFileSystem::Impl::~Impl() {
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

void ReadAheadFileSystem::Impl::notifyWaiters() {
    if (waiters_ > 0) {
        progress_.notify_all();
    }
}

// `n` will not be asked for: the walk went past it, or the run ended.
void ReadAheadFileSystem::Impl::pass(Node& n, const Lock& lock) {
    changeState(n.demand, Demand::Passed, lock);
    forgoListing(n, lock);
}

// The next directories of the walk are read first. Those read ahead further on do not hold them
// back, so a wide level read early leaves room for what the walk reaches sooner, up to a hard
// bound on the directories held.
void ReadAheadFileSystem::Impl::issue(const Lock& lock) {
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
        changeState(first->second->demand, Demand::Queued, lock);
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
    Lock lock(m_);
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
        // Taken up already, read to its end or broken, passed by the walk, or the run ends.
        if (!n || (n->read != ReadState::Unread && n->read != ReadState::Paused) ||
            n->demand == Demand::Passed || stop_) {
            continue;
        }
        takeUp(*n, lock);
        ++busy_;
        try {
            readOn(n, &collator, lock);
        } catch (const std::exception&) {
            // The caller reads it again when it comes to it, and meets the error itself.
            broke(*n, lock);
        }
        --busy_;
        notifyWaiters();
    }
}

void ReadAheadFileSystem::Impl::endRun() noexcept {
    std::deque<std::weak_ptr<Node>> tasks;
    InWalkOrder<std::shared_ptr<Node>> foreseen;
    InWalkOrder<std::shared_ptr<Node>> ahead;
    std::shared_ptr<Node> top;
    std::shared_ptr<Node> unopened;
    {
        Lock lock(m_);
        stop_ = true;
        tasks.swap(tasks_);
        foreseen.swap(foreseen_);
        ahead.swap(ahead_);
        top.swap(top_);
        unopened.swap(unopened_);
        for (auto* map : {&foreseen, &ahead}) {
            for (auto& [order, n] : *map) {
                pass(*n, lock);
            }
        }
        if (top) {
            forgoListing(*top, lock);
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

}  // namespace ostrivel
