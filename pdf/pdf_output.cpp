// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_output.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "pdf/pdf_syntax.h"

namespace ostrivel::pdf {

namespace {

// Builds a PDF's bytes in memory, passes them in chunks to a writer, and closes the file with its
// cross-reference table and trailer. Finished objects gather in buffer_ while objects_ notes where
// in it each begins; handOver() sends both together, since those positions count from the start of
// that chunk. finish() has to come last, after every object is written, because the table is built
// from the offsets the writer has collected.
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

PdfOutput::PdfOutput(QIODevice& device, int compressionLevel) : writer_(device, compressionLevel) {
    // Twice the hand-over threshold: the size is tested only once an object is complete, so one
    // that runs past 64 KiB still has room.
    buffer_.reserve(kBufferSize * 2);
    // The binary comment tells transfer programs that the file is not plain text.
    *this << "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
}

int PdfOutput::reserve() {
    return objectCount_++;
}

void PdfOutput::beginObject(int number) {
    objects_.emplace_back(number, buffer_.size());
    *this << static_cast<long long>(number) << " 0 obj\n";
}

void PdfOutput::endObject() {
    *this << "\nendobj\n";
    if (buffer_.size() >= kBufferSize) {
        handOver();
    }
}

void PdfOutput::writeStream(int number, std::string_view dictionary, std::string_view data) {
    objects_.emplace_back(number, buffer_.size());
    appendStreamObjectStart(buffer_, number, dictionary, data.size());
    buffer_.append(data);
    buffer_.append(kStreamObjectEnd);
    if (buffer_.size() >= kBufferSize) {
        handOver();
    }
}

void PdfOutput::writeCompressedStream(int number, std::string&& data) {
    // The buffered bytes go ahead of the stream in the same chunk, so a call between beginObject()
    // and endObject() would put this stream inside the open object.
    handOver(number, &data);
}

void PdfOutput::handOver(int streamNumber, std::string* stream, bool flush) {
    OutputChunk chunk;
    // Before a page's content there are only a few objects: their bytes go over as a copy, and
    // the buffer with its room stays.
    if (buffer_.size() < kBufferSize / 16) {
        chunk.bytes = buffer_;
        buffer_.clear();
    } else {
        chunk.bytes = std::exchange(buffer_, writer_.spareBuffer());
    }
    chunk.objects = std::exchange(objects_, {});
    chunk.streamNumber = streamNumber;
    if (stream != nullptr) {
        chunk.streamData = std::move(*stream);
    }
    chunk.flush = flush;
    writer_.push(std::move(chunk));
    if (buffer_.capacity() < kBufferSize) {
        buffer_.reserve(kBufferSize * 2);
    }
}

PdfOutput& PdfOutput::operator<<(std::string_view text) {
    buffer_.append(text);
    return *this;
}

PdfOutput& PdfOutput::operator<<(char c) {
    buffer_.push_back(c);
    return *this;
}

PdfOutput& PdfOutput::operator<<(long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    buffer_.append(digits, result.ptr);
    return *this;
}

void PdfOutput::reference(int number) {
    *this << static_cast<long long>(number) << " 0 R";
}

bool PdfOutput::finish(int root, int info) {
    handOver();
    // The size and offsets are complete only when every chunk has been dealt with. buffer_ is
    // empty by now too, so the table begins exactly at size().
    writer_.drain();
    const uint64_t xref = writer_.size();
    const std::vector<uint64_t>& offsets = writer_.offsets();
    *this << "xref\n0 " << static_cast<long long>(objectCount_) << "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < static_cast<std::size_t>(objectCount_); ++i) {
        char entry[21];
        // Offset 0 can stand for "not written", as the header takes the file's first bytes. Object
        // 3 at offset 1234 becomes "0000001234 00000 n " and a newline, the fixed 20 bytes of an
        // entry.
        const uint64_t at = i < offsets.size() ? offsets[i] : 0;
        // An object reserved but never written (none should be) is listed as free.
        std::snprintf(entry, sizeof entry, "%010llu %05d %c \n",
                      static_cast<unsigned long long>(at), at == 0 ? 65535 : 0,
                      at == 0 ? 'f' : 'n');
        buffer_.append(entry, 20);
        if (buffer_.size() >= kBufferSize) {
            handOver();
        }
    }
    *this << "trailer\n<</Size " << static_cast<long long>(objectCount_) << "/Root ";
    reference(root);
    *this << "/Info ";
    reference(info);
    *this << ">>\nstartxref\n" << static_cast<long long>(xref) << "\n%%EOF\n";
    handOver(0, nullptr, true);
    // Waits for the last chunk, so that the result covers the trailer too.
    writer_.drain();
    return !failed();
}

}  // namespace ostrivel::pdf
