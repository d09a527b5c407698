// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/byte_writer.h"

#include <QFile>
#include <cerrno>

#include "engine/common/errors.h"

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

// QFile forgets the system's reason when a write is cut short and says "Unknown error"; errno
// still holds it right after the call.
bool ByteWriter::flush() {
    if (!failed_ && device_ != nullptr && !buffer_.empty()) {
        const auto size = static_cast<qint64>(buffer_.size());
        errno = 0;
        if (device_->write(buffer_.data(), size) != size) {
            const int code = errno;
            failed_ = true;
            error_ = device_->errorString();
            if (code != 0 && (error_.isEmpty() || error_ == QFile().errorString())) {
                error_ = errnoText(code);
            }
        }
    }
    buffer_.clear();
    return !failed_;
}

}  // namespace ostrivel
