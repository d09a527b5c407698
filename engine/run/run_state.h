// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/common/counts.h"

namespace ostrivel {

// What a listing run carries from its start to its end, whatever it writes: whether it was
// cancelled, and the totals of the blocks it listed. A run resets it when it starts; nothing is
// cleared when it ends, so a front end reads how the last run went.
struct RunState {
    Counts totals;  // TotalFiles and TotalBytes
    bool cancelled = false;
};

}  // namespace ostrivel
