// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace ostrivel {

// A count of files or bytes. 128 bits, so that no tree can wrap a sum: any user can make sparse
// files of 2^63 - 1 bytes, and three of them already pass what 64 bits hold.
using CountValue = unsigned __int128;

// Files and bytes of one directory or of a whole run, exact.
struct Counts {
    CountValue files = 0;
    CountValue bytes = 0;

    Counts& operator+=(const Counts& other) {
        files += other.files;
        bytes += other.bytes;
        return *this;
    }
    friend bool operator==(const Counts&, const Counts&) = default;
};

}  // namespace ostrivel
