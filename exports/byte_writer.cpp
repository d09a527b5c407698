// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/byte_writer.h"

namespace ostrivel {

// Gathers bytes in memory and passes them to the device in blocks. Once a write falls short, flush
// drops what it is given and keeps returning false until attach starts afresh.
void ByteWriter::attach(QIODevice* device) {
    device_ = device;
    buffer_.clear();
    buffer_.reserve(kFlushAt + 4096);
    failed_ = false;
    error_.clear();
}

ByteWriter& ByteWriter::operator<<(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return *this << std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

bool ByteWriter::flush() {
    if (!failed_ && device_ != nullptr && !buffer_.empty()) {
        const auto size = static_cast<qint64>(buffer_.size());
        if (device_->write(buffer_.data(), size) != size) {
            failed_ = true;
            error_ = device_->errorString();
        }
    }
    // Emptied after a failure too, so refused output does not pile up.
    buffer_.clear();
    return !failed_;
}

}  // namespace ostrivel
