// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/exchange_watchdog.h"

#include <sys/socket.h>

#include <utility>

namespace ostrivel {

namespace {

using namespace std::chrono_literals;

// How often an armed watchdog looks: a cancel is answered well within half a second.
constexpr auto kTick = 40ms;

}  // namespace

ExchangeWatchdog::ExchangeWatchdog(std::function<int()> socket, std::function<bool()> cancelled)
    : socket_(std::move(socket)), cancelled_(std::move(cancelled)), thread_([this] { watch(); }) {}

ExchangeWatchdog::~ExchangeWatchdog() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ExchangeWatchdog::arm(Clock::time_point deadline) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        armed_ = true;
        deadline_ = deadline;
        verdict_ = Verdict::None;
    }
    wake_.notify_all();
}

ExchangeWatchdog::Verdict ExchangeWatchdog::disarm() {
    const std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    return verdict_.load();
}

void ExchangeWatchdog::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (!armed_) {
            wake_.wait(lock, [this] { return armed_ || stopping_; });
            continue;
        }
        judge(lock);
        wake_.wait_for(lock, kTick, [this] { return stopping_; });
    }
}

// Runs under the lock, so the exchange cannot end (and its socket be closed and its number
// reused) while the socket is shut down.
void ExchangeWatchdog::judge(std::unique_lock<std::mutex>& /*lock*/) {
    if (verdict_ == Verdict::None) {
        if (cancelled_ && cancelled_()) {
            verdict_ = Verdict::Canceled;
        } else if (Clock::now() >= deadline_) {
            verdict_ = Verdict::Overdue;
        }
    }
    // Once ended, every socket the exchange opens again is shut down too.
    if (verdict_ != Verdict::None) {
        const int fd = socket_();
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
}

}  // namespace ostrivel
