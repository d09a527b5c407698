// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/open_file_limit.h"

#include <sys/resource.h>

namespace ostrivel {

void raiseOpenFileLimit() noexcept {
    // Enough for trees tens of thousands of levels deep, without taking an unbounded hard limit.
    constexpr rlim_t kWanted = 65536;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kWanted) {
        return;
    }
    limit.rlim_cur = limit.rlim_max < kWanted ? limit.rlim_max : kWanted;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace ostrivel
