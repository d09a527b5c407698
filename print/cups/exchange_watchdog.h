// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ostrivel {

// Ends a blocking exchange on a socket from outside it: while armed, a thread of its own looks at
// the cancel check and the clock every few tens of milliseconds, and at a cancel or past the
// deadline shuts the socket down, so whatever the exchange waits in (a read, a write, a poll)
// returns at once. A server that drips a byte now and then cannot keep the exchange alive: the
// deadline is on its total time.
class ExchangeWatchdog {
  public:
    enum class Verdict { None, Canceled, Overdue };
    using Clock = std::chrono::steady_clock;

    // `socket` gives the socket in use at the moment (the exchange may connect again); it and
    // `cancelled` are called on the watchdog's thread.
    ExchangeWatchdog(std::function<int()> socket, std::function<bool()> cancelled);
    ~ExchangeWatchdog();
    ExchangeWatchdog(const ExchangeWatchdog&) = delete;
    ExchangeWatchdog& operator=(const ExchangeWatchdog&) = delete;

    // Watches one exchange until disarm(); the verdict is cleared.
    void arm(Clock::time_point deadline);
    // Stops watching and returns why the exchange was ended, if it was.
    Verdict disarm();
    // The verdict so far, for the exchange's own thread.
    Verdict verdict() const { return verdict_.load(); }

  private:
    void watch();
    void judge(std::unique_lock<std::mutex>& lock);

    std::function<int()> socket_;
    std::function<bool()> cancelled_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool armed_ = false;
    bool stopping_ = false;
    Clock::time_point deadline_;
    std::atomic<Verdict> verdict_{Verdict::None};
    std::thread thread_;  // last: it starts once everything it reads is set
};

}  // namespace ostrivel
