// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace ostrivel {

// The time that a run may spend with the print server, all its exchanges together: each one
// takes what is left when it begins and gives back what it did not use. A server that answers
// each request just in time then still cannot hold the run for more than the whole.
class ExchangeBudget {
  public:
    using Clock = std::chrono::steady_clock;

    explicit ExchangeBudget(std::chrono::nanoseconds total) : left_(total.count()) {}
    ExchangeBudget(const ExchangeBudget&) = delete;
    ExchangeBudget& operator=(const ExchangeBudget&) = delete;

    // What is left; never less than nothing.
    std::chrono::nanoseconds left() const {
        return std::chrono::nanoseconds(std::max<std::int64_t>(left_.load(), 0));
    }
    void spend(std::chrono::nanoseconds spent) { left_.fetch_sub(spent.count()); }

  private:
    std::atomic<std::int64_t> left_;
};

}  // namespace ostrivel
