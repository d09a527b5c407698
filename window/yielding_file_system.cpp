// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/yielding_file_system.h"

#include <chrono>
#include <thread>

namespace ostrivel {

namespace {

using Clock = std::chrono::steady_clock;

// Gives the window its turns: the clock is read every few dozen entries only. Only reading on
// the window's own thread yields; threads that read ahead for the run have no events to handle.
class Turns {
  public:
    Turns(std::function<void()> yield, std::chrono::milliseconds interval)
        : yield_(std::move(yield)), interval_(interval) {}
    void tick() {
        // The thread test comes first, so other threads touch neither `count_` nor `last_`, which
        // have no lock. On the owning thread the mask passes ticks 64, 128, 192 and so on; the
        // counter's wrap to 0 keeps that rhythm, as its range is a multiple of 64.
        if (std::this_thread::get_id() != owner_ || (++count_ & 63U) != 0) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (now - last_ >= interval_) {
            yield_();
            // Read again, since `now` is stale once yield_() returns: with an interval of 50 ms
            // and a turn that took 200 ms, reusing `now` would make the next check yield at once.
            last_ = Clock::now();
        }
    }
    // Starts a full interval from now. `count_` stays as it is, since it only spaces out the clock
    // reads.
    void restart() {
        if (std::this_thread::get_id() == owner_) {
            last_ = Clock::now();
        }
    }

  private:
    // Taken at construction, so the object must be built on the thread that is to yield.
    const std::thread::id owner_ = std::this_thread::get_id();
    std::function<void()> yield_;
    std::chrono::milliseconds interval_;
    Clock::time_point last_ = Clock::now();
    unsigned count_ = 0;
};

// Passes an enumeration through and ticks before each read. It owns `inner_` but only refers to
// the Turns of the file system that made it, so it must not outlive that file system.
class YieldingEnumeration : public DirectoryEnumeration {
  public:
    YieldingEnumeration(std::unique_ptr<DirectoryEnumeration> inner, Turns& turns)
        : inner_(std::move(inner)), turns_(turns) {}
    bool next(DirEntry& entry) override {
        // The turn comes before the read, so this call has not yet written to `entry` while the
        // window handles its events.
        turns_.tick();
        return inner_->next(entry);
    }
    int fd() const override { return inner_->fd(); }
    dev_t device() const override { return inner_->device(); }
    ino_t inode() const override { return inner_->inode(); }
    bool hasRealAlternateNames() const override { return inner_->hasRealAlternateNames(); }
    QString readError() const override { return inner_->readError(); }
    const DirectoryEnumeration& inner() const { return *inner_; }

  private:
    std::unique_ptr<DirectoryEnumeration> inner_;
    Turns& turns_;
};

// Wraps what the inner file system opens and unwraps it again when it comes back as an argument.
// All its enumerations share one Turns, so reads and lookups in nested directories count together.
class YieldingFileSystem : public FileSystem {
  public:
    YieldingFileSystem(std::unique_ptr<FileSystem> inner, std::function<void()> yield,
                       std::chrono::milliseconds interval)
        : inner_(std::move(inner)), turns_(std::move(yield), interval) {}

    OpenResult open(const SearchPath& path, bool matchAll) override {
        return wrapped(inner_->open(path, matchAll));
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        return wrapped(inner_->openForSubdirectories(path));
    }
    OpenResult openAll(const SearchPath& path) override { return wrapped(inner_->openAll(path)); }
    OpenResult openAllDeferred(const SearchPath& path) override {
        return wrapped(inner_->openAllDeferred(path));
    }
    void completeEntry(const DirectoryEnumeration& dir, DirEntry& entry) override {
        inner_->completeEntry(unwrapped(dir), entry);
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        turns_.tick();  // a scan may look its entries up after it has read them all
        return inner_->lookup(unwrapped(dir), entry);
    }
    bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->leadsToDirectory(unwrapped(dir), entry);
    }
    std::int64_t diskReads() const override { return inner_->diskReads(); }
    void stopWaits() override { inner_->stopWaits(); }
    void resumeWaits() override { inner_->resumeWaits(); }
    void prepare(int threads) override { inner_->prepare(threads); }
    FileSystemKind kindOf(const SearchPath& path) override { return inner_->kindOf(path); }
    void askFor(FileFacts facts) override { inner_->askFor(facts); }

  private:
    // The inner file system gets back the enumeration it made, not the wrapper. The pointer form
    // of dynamic_cast gives null on another type, so an enumeration that was never wrapped goes
    // through as it is.
    static const DirectoryEnumeration& unwrapped(const DirectoryEnumeration& dir) {
        const auto* mine = dynamic_cast<const YieldingEnumeration*>(&dir);
        return mine != nullptr ? mine->inner() : dir;
    }

    OpenResult wrapped(OpenResult result) {
        // The time the open took does not count towards the interval; directories opened in quick
        // succession each push the next turn back.
        turns_.restart();
        // A result without an enumeration goes back unwrapped, so callers can still test for that.
        if (result.enumeration) {
            result.enumeration =
                std::make_unique<YieldingEnumeration>(std::move(result.enumeration), turns_);
        }
        return result;
    }

    std::unique_ptr<FileSystem> inner_;
    Turns turns_;
};

}  // namespace

// Call it on the window's thread, which becomes the one that yields. `yield` must hold a callable:
// an empty std::function throws when the first turn is due.
std::unique_ptr<FileSystem> makeYieldingFileSystem(std::unique_ptr<FileSystem> inner,
                                                   std::function<void()> yield,
                                                   std::chrono::milliseconds interval) {
    return std::make_unique<YieldingFileSystem>(std::move(inner), std::move(yield), interval);
}

}  // namespace ostrivel
