#pragma once

#include <QtGlobal>

namespace ostrivel {

// Files and bytes of one directory or of a whole run, as exact 64-bit integers.
struct Counts {
    qint64 files = 0;
    qint64 bytes = 0;

    Counts& operator+=(const Counts& other) {
        files += other.files;
        bytes += other.bytes;
        return *this;
    }
    friend bool operator==(const Counts&, const Counts&) = default;
};

}  // namespace ostrivel
