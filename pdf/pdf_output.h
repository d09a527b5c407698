// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrivel::pdf {

// The bytes of a PDF file on their way to a device, with the object numbers handed out and the
// offset each object was written at, for the cross-reference table at the end. Writes go
// through a buffer of its own; the first failure of the device is kept and ends all writing.
class PdfOutput {
  public:
    explicit PdfOutput(QIODevice& device);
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

    PdfOutput& operator<<(std::string_view text);
    PdfOutput& operator<<(char c);
    PdfOutput& operator<<(long long value);
    PdfOutput& operator<<(int value) { return *this << static_cast<long long>(value); }
    // "N 0 R"
    void reference(int number);

    // The cross-reference table and the trailer naming `root` and `info`, then everything out to
    // the device. False when anything failed to be written.
    bool finish(int root, int info);
    bool failed() const { return failed_; }
    const QString& errorString() const { return error_; }
    uint64_t offset() const { return written_ + buffer_.size(); }

  private:
    void flush();
    void write(const char* data, std::size_t size);

    QIODevice& device_;
    std::string buffer_;
    uint64_t written_ = 0;
    std::vector<uint64_t> offsets_{0};  // by object number; 0 for none yet
    bool failed_ = false;
    QString error_;
};

}  // namespace ostrivel::pdf
