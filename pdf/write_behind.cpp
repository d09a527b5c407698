// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/write_behind.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "pdf/pdf_syntax.h"

namespace ostrivel::pdf {

namespace {

// Writes go out in pieces of about this size; a larger piece of data goes out whole.
constexpr std::size_t kWriteSize = 1 << 16;
// A batch goes over once it holds this many bytes.
constexpr std::size_t kBatchSize = 1 << 18;
// Batches queued or being written.
constexpr int kMaxInFlight = 3;
// Buffers kept for reuse, those of about a batch: only those with the room of a page.
constexpr std::size_t kMaxSpares = 8;
constexpr std::size_t kSpareRoom = 1 << 15;

}  // namespace

WriteBehind::WriteBehind(QIODevice& device, int compressionLevel)
    : device_(device), compressor_(compressionLevel) {
    // process() leaves less than kWriteSize held, so one more small piece fits without growing the
    // buffer.
    held_.reserve(kWriteSize * 2);
}

// The flag is set under the mutex so that the thread cannot miss it between its check and its
// wait. A batch already being processed is finished first; the join must come before the members
// it uses go away.
WriteBehind::~WriteBehind() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WriteBehind::push(OutputChunk&& chunk) {
    // Counted before the move empties the chunk, and before compression.
    batchSize_ += chunk.bytes.size() + chunk.streamData.size();
    const bool full = chunk.flush || batchSize_ >= kBatchSize;
    batch_.push_back(std::move(chunk));
    if (full) {
        pushBatch();
    }
}

void WriteBehind::pushBatch() {
    if (batch_.empty()) {
        return;
    }
    std::unique_lock lock(mutex_);
    rethrowFailure();
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    // A fourth batch waits here until one of three is finished. A thrown exception also ends the
    // wait.
    changed_.wait(lock, [this] { return inFlight_ < kMaxInFlight || thrown_; });
    rethrowFailure();
    queue_.push_back(std::exchange(batch_, {}));
    batchSize_ = 0;
    ++inFlight_;
    lock.unlock();
    // One condition variable serves both the caller and the writing thread.
    changed_.notify_all();
}

void WriteBehind::drain() {
    pushBatch();
    std::unique_lock lock(mutex_);
    // Once the count is 0, the mutex makes the thread's last changes to size_ and offsets_ visible
    // here, so they can be read without a lock until the next push.
    changed_.wait(lock, [this] { return inFlight_ == 0 || thrown_; });
    rethrowFailure();
}

std::string WriteBehind::spareBuffer() {
    const std::lock_guard lock(mutex_);
    if (spares_.empty()) {
        return {};
    }
    std::string spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

QString WriteBehind::errorString() const {
    // error_ is read only after failed() is true, which pairs with the order of the two steps in
    // fail().
    return failed() ? error_ : QString();
}

// An exception of the writing thread (out of memory) reaches the caller at its next hand-over.
void WriteBehind::rethrowFailure() {
    // The caller must hold mutex_. The exchange clears the exception, so it is thrown once.
    if (thrown_) {
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    }
}

void WriteBehind::run() {
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            // Only the hand-over happens under the lock; compressing and writing run without it,
            // so the caller can go on queueing.
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        std::exception_ptr thrown;
        try {
            for (OutputChunk& chunk : batch) {
                process(chunk);
            }
        } catch (...) {
            // An exception that left the thread's function would end the program.
            thrown = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            --inFlight_;
            recycle(batch);
            if (thrown) {
                thrown_ = thrown;
                queue_.clear();
                // The batches just dropped were counted too, and none of them will come back to
                // lower the count.
                inFlight_ = 0;
            }
        }
        changed_.notify_all();
    }
}

// Runs with mutex_ held, as spareBuffer() takes from the same list on the caller's thread.
void WriteBehind::recycle(Batch& batch) {
    for (OutputChunk& chunk : batch) {
        for (std::string* buffer : {&chunk.bytes, &chunk.streamData}) {
            if (buffer->capacity() >= kSpareRoom && spares_.size() < kMaxSpares) {
                buffer->clear();
                spares_.push_back(std::move(*buffer));
            }
        }
    }
}

void WriteBehind::process(OutputChunk& chunk) {
    for (const auto& [number, position] : chunk.objects) {
        const auto index = static_cast<std::size_t>(number);
        if (index >= offsets_.size()) {
            offsets_.resize(index + 1, 0);
        }
        // Must come before append() moves size_ on: with size_ 1000, an object at position 20
        // begins at 1020.
        offsets_[index] = size_ + position;
    }
    append(chunk.bytes.data(), chunk.bytes.size());
    if (chunk.streamNumber != 0) {
        const bool compress = compressor_.level() > 0;
        // The data is compressed before the object's start is written, because the start is given
        // the final length. The view lasts until the next compress(), by which time append() has
        // used it.
        const std::string_view data =
            compress ? compressor_.compress(chunk.streamData) : std::string_view(chunk.streamData);
        const auto index = static_cast<std::size_t>(chunk.streamNumber);
        if (index >= offsets_.size()) {
            offsets_.resize(index + 1, 0);
        }
        offsets_[index] = size_;
        objectStart_.clear();
        appendStreamObjectStart(objectStart_, chunk.streamNumber,
                                compress ? "/Filter/FlateDecode" : "", data.size());
        append(objectStart_.data(), objectStart_.size());
        append(data.data(), data.size());
        append(kStreamObjectEnd.data(), kStreamObjectEnd.size());
    }
    // Without a flush, less than kWriteSize can stay in held_ even after drain(), so the last
    // chunk of a file needs the flag.
    if (chunk.flush || held_.size() >= kWriteSize) {
        writeHeld();
    }
}

void WriteBehind::append(const char* data, std::size_t size) {
    size_ += size;
    // Held bytes go first to keep the file in order; the large piece then goes out without being
    // copied.
    if (size >= kWriteSize) {
        writeHeld();
        write(data, size);
    } else {
        held_.append(data, size);
    }
}

void WriteBehind::writeHeld() {
    if (!held_.empty()) {
        write(held_.data(), held_.size());
        held_.clear();
    }
}

// QFile forgets the system's reason when a write is cut short and says "Unknown error"; errno
// still holds it right after the call.
void WriteBehind::write(const char* data, std::size_t size) {
    if (failed()) {
        return;
    }
    // Cleared so that an old value is not taken for this write's reason. A short write counts as a
    // failure too.
    errno = 0;
    if (device_.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size)) {
        return;
    }
    // Saved first, as later calls may change errno.
    const int code = errno;
    QString reason = device_.errorString();
    // A fresh QFile gives Qt's text for an unknown error in the program's language, so a
    // translated one is recognised as well.
    if (code != 0 && (reason.isEmpty() || reason == QFile().errorString() ||
                      reason == QStringLiteral("Unknown error"))) {
        reason = QString::fromLocal8Bit(std::strerror(code));
    }
    fail(std::move(reason));
}

void WriteBehind::fail(QString reason) {
    error_ = std::move(reason);
    failed_.store(true, std::memory_order_release);
}

}  // namespace ostrivel::pdf
