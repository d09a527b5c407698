// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/stream_compressor.h"

#include <libdeflate.h>

#include <algorithm>

namespace ostrivel::pdf {

// Compresses one block at a time into zlib format, reusing a single libdeflate compressor that
// lives as long as the object; levels outside 0 to 12 are clamped.
StreamCompressor::StreamCompressor(int level)
    : level_(std::clamp(level, 0, 12)), compressor_(libdeflate_alloc_compressor(level_)) {}

StreamCompressor::~StreamCompressor() {
    if (compressor_ != nullptr) {
        libdeflate_free_compressor(compressor_);
    }
}

std::string_view StreamCompressor::compress(std::string_view data) {
    out_.resize(libdeflate_zlib_compress_bound(compressor_, data.size()));
    const std::size_t size =
        libdeflate_zlib_compress(compressor_, data.data(), data.size(), out_.data(), out_.size());
    // The view points into out_, so the next compress() overwrites it.
    return {out_.data(), size};
}

}  // namespace ostrivel::pdf
