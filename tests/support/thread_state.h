// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace ostrivel::testing {

// The scheduler's state of thread `tid` of this process ('R' running, 'S' asleep, ...), or '\0'
// once the thread is gone. A test that holds every other thread knows where a thread that is
// asleep waits, however slowly the machine runs.
inline char threadState(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return '\0';
    }
    // The name in parentheses may hold blanks; the state follows its closing one.
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? '\0' : line[close + 2];
}

// Waits (a minute at most) until the thread whose id `tid` will hold is asleep, or until `done`
// is set; true when it is asleep and not done. The id is 0 until the thread has written it.
inline bool waitUntilAsleep(const std::atomic<pid_t>& tid, const std::atomic<bool>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done.load()) {
            return false;
        }
        const pid_t id = tid.load();
        if (id != 0 && threadState(id) == 'S' && !done.load()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace ostrivel::testing
