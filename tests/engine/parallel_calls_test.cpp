// SPDX-License-Identifier: GPL-3.0-or-later
// callInParallel makes every call once, on no more threads than it is given, and tells the
// first failure only once all calls have ended.
#include "engine/read_ahead/parallel_calls.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace ostrivel {
namespace {

// The callables passed to callInParallel record what happens in atomics, as several threads run
// them at once. One test counts how often each index is called and how many calls overlap; the
// other checks that none is still running when the exception arrives.
TEST(ParallelCalls, EveryCallIsMadeOnceOnAtMostTheThreadsGiven) {
    struct Case {
        std::size_t count;
        int threads;
    };
    // Includes no calls at all, zero threads, and more threads than calls.
    for (const Case c :
         {Case{0, 4}, Case{1, 4}, Case{3, 1}, Case{5, 0}, Case{200, 8}, Case{3, 16}}) {
        std::vector<std::atomic<int>> made(c.count);
        std::atomic<int> now = 0;
        std::atomic<int> most = 0;
        callInParallel(c.count, c.threads, [&](std::size_t i) {
            const int running = ++now;
            // Raises `most` to `running`; a failed exchange reloads `seen`, so a higher value from
            // another thread stays.
            for (int seen = most; running > seen && !most.compare_exchange_weak(seen, running);) {
            }
            // Keeps calls open long enough to overlap.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++made[i];
            --now;
        });
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(made[i], 1) << c.count << "/" << c.threads << " call " << i;
        }
        // Zero threads still allow one call at a time.
        EXPECT_LE(most.load(), std::max(c.threads, 1)) << c.count << "/" << c.threads;
    }
}

TEST(ParallelCalls, AFailureIsThrownOnceEveryCallHasEnded) {
    std::atomic<int> running = 0;
    std::atomic<int> runningAtEnd = -1;
    try {
        callInParallel(100, 8, [&](std::size_t i) {
            ++running;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            --running;
            // Thrown after the decrement, so the failing call does not count as running.
            if (i == 10) {
                throw std::runtime_error("call 10 failed");
            }
        });
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        runningAtEnd = running.load();
        EXPECT_STREQ(e.what(), "call 10 failed");
    }
    EXPECT_EQ(runningAtEnd, 0);
}

}  // namespace
}  // namespace ostrivel
