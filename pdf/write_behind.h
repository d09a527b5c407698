// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pdf/stream_compressor.h"

namespace ostrivel::pdf {

// A piece of the file on its way out: bytes already formatted, with the objects that begin in
// them, then (when `streamNumber` is set) a stream object whose data is still to be compressed.
struct OutputChunk {
    std::string bytes;
    std::vector<std::pair<int, std::size_t>> objects;  // object number, position in `bytes`
    int streamNumber = 0;
    std::string streamData;
    bool flush = false;  // everything held so far goes to the device
};

// Compresses streams and writes the file on a thread of its own, so the caller's thread goes
// on laying out the next page meanwhile. Chunks go over in batches of a few pages, as waking
// the thread costs about as much as compressing a small page; a few batches at most wait
// their turn, so a long listing's memory stays that of a few pages, and the caller waits when
// they are all taken.
//
// The thread is started with the first chunk and joined by the destructor, which drops what
// has not been written yet (a cancelled job's file is discarded anyway). The first failure of
// the device is kept and ends all writing, as the offsets still count on.
class WriteBehind {
  public:
    WriteBehind(QIODevice& device, int compressionLevel);
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Queues `chunk`; waits while the queue is full.
    void push(OutputChunk&& chunk);
    // Waits until every chunk pushed has been written.
    void drain();
    // An empty buffer, with the room of one already used where there is one.
    std::string spareBuffer();

    // After drain(): the file's size so far, and where each object begins (0 for none).
    uint64_t size() const { return size_; }
    const std::vector<uint64_t>& offsets() const { return offsets_; }

    // True once a write has failed; errorString() says why.
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    QString errorString() const;

  private:
    using Batch = std::vector<OutputChunk>;
    void pushBatch();
    void run();
    void recycle(Batch& batch);
    void process(OutputChunk& chunk);
    void append(const char* data, std::size_t size);
    void writeHeld();
    void write(const char* data, std::size_t size);
    void fail(QString reason);
    void rethrowFailure();

    // Only the writing thread touches these while it runs; drain() hands them back.
    QIODevice& device_;
    StreamCompressor compressor_;
    std::string held_;         // bytes not yet given to the device
    std::string objectStart_;  // a stream object's start, kept for its room
    uint64_t size_ = 0;
    std::vector<uint64_t> offsets_;
    QString error_;
    std::atomic<bool> failed_{false};

    // The caller's batch in the making.
    Batch batch_;
    std::size_t batchSize_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    int inFlight_ = 0;  // batches queued or being written
    bool stopping_ = false;
    std::vector<std::string> spares_;
    std::exception_ptr thrown_;
    std::thread thread_;
};

}  // namespace ostrivel::pdf
