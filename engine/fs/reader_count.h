// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

namespace ostrivel {

// How many threads read directories for a run: chosen per run, none beside the caller's, or a
// pool of a given size. The command line's --jobs=N and the window's choice both come as one.
class ReaderCount {
  public:
    // Chosen by where each run's top lies: kShareReaders on a network share or a file system in
    // user space; on a local disk the caller alone (kLocalReaders) while the cache answers at
    // once, kColdDiskReaders once the first directories have to be read from the disk.
    static constexpr ReaderCount automatic() { return ReaderCount(Mode::Automatic, 0); }
    // No thread of its own: each directory is read on the caller's thread, when it asks for it.
    static constexpr ReaderCount callerOnly() { return ReaderCount(Mode::CallerOnly, 0); }
    // A pool of `count` threads (at least one) reads the directories ahead of the caller.
    static constexpr ReaderCount pool(int count) {
        return ReaderCount(Mode::Pool, std::max(count, 1));
    }
    // What --jobs=N asks for: N directories read at once; 1 is the caller's thread alone.
    static constexpr ReaderCount jobs(int n) { return n <= 1 ? callerOnly() : pool(n); }

    constexpr bool isAutomatic() const { return mode_ == Mode::Automatic; }
    // The pool's threads: none for the caller alone, and none yet for an automatic count.
    constexpr int poolThreads() const { return mode_ == Mode::Pool ? count_ : 0; }
    // Calls made side by side, the caller's thread counting one: what callInParallel takes.
    constexpr int callsAtOnce() const { return mode_ == Mode::Pool ? count_ : 1; }

    friend constexpr bool operator==(ReaderCount, ReaderCount) = default;

  private:
    enum class Mode { Automatic, CallerOnly, Pool };
    constexpr ReaderCount(Mode mode, int count) : mode_(mode), count_(count) {}

    Mode mode_;
    int count_;
};

// The readers on a network share: enough to keep its round trips overlapping (measured with
// 1 ms round trips: 16 threads list 15 times as fast as one).
constexpr ReaderCount kShareReaders = ReaderCount::pool(16);
// The readers on a local disk whose cache is warm: none beside the caller, where threads cost
// the layout more in handing entries over than they save (a warm local disk answers at once).
constexpr ReaderCount kLocalReaders = ReaderCount::callerOnly();
// The readers on a local disk whose cache is cold: enough to keep it busy (measured on a cold
// 100,000-file tree: 1 thread 3.13 s, 2 1.69 s, 4 1.64 s, 8 2.06 s).
constexpr ReaderCount kColdDiskReaders = ReaderCount::pool(4);

}  // namespace ostrivel
