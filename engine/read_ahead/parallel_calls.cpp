// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/read_ahead/parallel_calls.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrivel {

// Hands out indexes from one shared atomic counter to the caller's thread and the helpers alike,
// so a slow call holds up only its own thread.
void callInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& call) {
    // The caller works too, hence one less: count 3 with threads 8 gives 2 helpers, and count 0
    // gives 0 instead of wrapping round.
    const std::size_t helpers =
        std::min(count, static_cast<std::size_t>(std::max(threads, 1))) - (count > 0 ? 1 : 0);
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) {
            call(i);
        }
        return;
    }
    std::atomic<std::size_t> nextCall = 0;
    std::atomic<bool> failed = false;
    std::mutex m;
    std::exception_ptr first;
    const auto takeCalls = [&] {
        for (std::size_t i = nextCall++; i < count && !failed; i = nextCall++) {
            try {
                call(i);
            } catch (...) {
                const std::lock_guard lock(m);
                if (!first) {
                    first = std::current_exception();
                }
                failed = true;
            }
        }
    };
    {
        // Destroying the jthreads joins them, so the locals they capture by reference outlive them
        // and `first` needs no lock afterwards.
        std::vector<std::jthread> pool;
        pool.reserve(helpers);
        for (std::size_t t = 0; t < helpers; ++t) {
            pool.emplace_back(takeCalls);
        }
        takeCalls();
    }  // joined here
    if (first) {
        std::rethrow_exception(first);
    }
}

}  // namespace ostrivel
