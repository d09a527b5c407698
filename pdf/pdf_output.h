// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/write_behind.h"

namespace ostrivel::pdf {

// The bytes of a PDF file on their way to a device, with the object numbers handed out and the
// offset each object was written at, for the cross-reference table at the end. The bytes are
// gathered in a buffer of its own and written, with the streams handed over to be compressed,
// on a thread of its own (WriteBehind); the first failure of the device is kept and ends all
// writing.
class PdfOutput {
  public:
    // `compressionLevel` is that of writeCompressedStream(): libdeflate's 0 (stored) to 12.
    explicit PdfOutput(QIODevice& device, int compressionLevel = 0);
    ~PdfOutput() = default;
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // A new object number, to refer to before (or after) the object is written.
    int reserve();
    // Starts object `number` ("N 0 obj\n"), recording where it is.
    void beginObject(int number);
    void endObject();  // "endobj\n"
    // A whole stream object: its dictionary entries (without << >>, without /Length) and data.
    void writeStream(int number, std::string_view dictionary, std::string_view data);
    // A whole stream object whose data is compressed (with /Filter/FlateDecode, unless the level
    // is 0) and written on the writing thread, while the caller goes on.
    void writeCompressedStream(int number, std::string&& data);
    // An empty buffer for the next stream's data, with the room of one written before.
    std::string spareBuffer() { return writer_.spareBuffer(); }

    PdfOutput& operator<<(std::string_view text);
    PdfOutput& operator<<(char c);
    PdfOutput& operator<<(long long value);
    PdfOutput& operator<<(int value) { return *this << static_cast<long long>(value); }
    // "N 0 R"
    void reference(int number);

    // The cross-reference table and the trailer naming `root` and `info`, then everything out to
    // the device. False when anything failed to be written.
    bool finish(int root, int info);
    bool failed() const { return writer_.failed(); }
    QString errorString() const { return writer_.errorString(); }

  private:
    // Hands the buffer over to the writing thread, with `stream` after it when given.
    void handOver(int streamNumber = 0, std::string* stream = nullptr, bool flush = false);

    WriteBehind writer_;
    std::string buffer_;
    std::vector<std::pair<int, std::size_t>> objects_;  // begun in buffer_: number, position
    int objectCount_ = 1;                               // object 0 is the free list's head
};

}  // namespace ostrivel::pdf
