// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <string>
#include <string_view>

namespace ostrivel {

// Bytes on their way to a device through a buffer of its own, so a row costs no system call.
// The first failure of the device is kept, and ends all writing; whoever drives the writer reads
// failed() and ends its run, since nothing written after a failure arrives.
class ByteWriter {
  public:
    void attach(QIODevice* device);

    ByteWriter& operator<<(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kFlushAt) {
            flush();
        }
        return *this;
    }
    ByteWriter& operator<<(char c) {
        buffer_ += c;
        return *this;
    }
    // The text as UTF-8.
    ByteWriter& operator<<(const QString& text);

    // Everything written so far out to the device; false when the device refused any of it.
    bool flush();
    bool failed() const { return failed_; }
    const QString& errorString() const { return error_; }

  private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 16;

    QIODevice* device_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
    QString error_;
};

}  // namespace ostrivel
