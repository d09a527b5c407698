// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

namespace ostrivel {

// Calls `call(i)` for every `i` below `count`, on at most `threads` threads counting the
// caller's, and returns once every call has returned, so nothing runs on after it. Calls are
// taken in order of `i` as threads come free. The first exception a call throws is thrown here,
// once the others have ended; the calls not yet begun by then are left out.
void callInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& call);

}  // namespace ostrivel
