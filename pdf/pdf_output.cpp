// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_output.h"

#include <QFile>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace ostrivel::pdf {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

PdfOutput::PdfOutput(QIODevice& device) : device_(device) {
    buffer_.reserve(kBufferSize * 2);
    // The binary comment tells transfer programs that the file is not plain text.
    *this << "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
}

int PdfOutput::reserve() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void PdfOutput::beginObject(int number) {
    offsets_[static_cast<std::size_t>(number)] = offset();
    *this << static_cast<long long>(number) << " 0 obj\n";
}

void PdfOutput::endObject() {
    *this << "\nendobj\n";
    if (buffer_.size() >= kBufferSize) {
        flush();
    }
}

void PdfOutput::writeStream(int number, std::string_view dictionary, std::string_view data) {
    beginObject(number);
    *this << "<<" << dictionary << "/Length " << static_cast<long long>(data.size())
          << ">>\nstream\n";
    if (data.size() >= kBufferSize) {
        flush();
        if (!failed_) {
            write(data.data(), data.size());
        }
        written_ += data.size();
    } else {
        buffer_.append(data);
    }
    *this << "\nendstream";
    endObject();
}

// QFile forgets the system's reason when a write is cut short and says "Unknown error"; errno
// still holds it right after the call.
void PdfOutput::write(const char* data, std::size_t size) {
    errno = 0;
    if (device_.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size)) {
        return;
    }
    const int code = errno;
    failed_ = true;
    error_ = device_.errorString();
    if (code != 0 && (error_.isEmpty() || error_ == QFile().errorString() ||
                      error_ == QStringLiteral("Unknown error"))) {
        error_ = QString::fromLocal8Bit(std::strerror(code));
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

void PdfOutput::flush() {
    if (!failed_ && !buffer_.empty()) {
        write(buffer_.data(), buffer_.size());
    }
    written_ += buffer_.size();
    buffer_.clear();
}

bool PdfOutput::finish(int root, int info) {
    const uint64_t xref = offset();
    *this << "xref\n0 " << static_cast<long long>(offsets_.size()) << "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        char entry[21];
        const uint64_t at = offsets_[i];
        // An object reserved but never written (none should be) is listed as free.
        std::snprintf(entry, sizeof entry, "%010llu %05d %c \n",
                      static_cast<unsigned long long>(at), at == 0 ? 65535 : 0,
                      at == 0 ? 'f' : 'n');
        buffer_.append(entry, 20);
        if (buffer_.size() >= kBufferSize) {
            flush();
        }
    }
    *this << "trailer\n<</Size " << static_cast<long long>(offsets_.size()) << "/Root ";
    reference(root);
    *this << "/Info ";
    reference(info);
    *this << ">>\nstartxref\n" << static_cast<long long>(xref) << "\n%%EOF\n";
    flush();
    return !failed_;
}

}  // namespace ostrivel::pdf
