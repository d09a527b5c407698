// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

struct libdeflate_compressor;

namespace ostrivel::pdf {

// Compresses stream data for /FlateDecode (zlib format) with libdeflate, which compresses a
// whole buffer at once faster than zlib does at a like ratio. Level 0 stores the data as it is.
class StreamCompressor {
  public:
    explicit StreamCompressor(int level);
    ~StreamCompressor();
    StreamCompressor(const StreamCompressor&) = delete;
    StreamCompressor& operator=(const StreamCompressor&) = delete;

    int level() const { return level_; }
    // The compressed data, valid until the next call.
    std::string_view compress(std::string_view data);

  private:
    int level_;
    libdeflate_compressor* compressor_ = nullptr;
    std::string out_;
};

}  // namespace ostrivel::pdf
