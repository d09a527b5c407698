// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF file's bytes on their way out on the writing thread: objects where the
// cross-reference table says, streams that decompress to what was handed over, a device that
// fills up, and an output dropped with streams still in flight.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pdf/pdf_output.h"
#include "tests/support/thread_state.h"

namespace ostrivel::testing {
namespace {

// A device that takes `limit` bytes and then fails every write, as a disk that fills does;
// each write may take `delay`, as a slow disk's does.
class LimitedDevice : public QIODevice {
  public:
    explicit LimitedDevice(qint64 limit = INT64_MAX, std::chrono::microseconds delay = {})
        : limit_(limit), delay_(delay) {
        open(QIODevice::WriteOnly);
    }
    QByteArray bytes;
    std::atomic<int> writes{0};
    std::atomic<int> writesAfterFailure{0};

  protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        ++writes;
        std::this_thread::sleep_for(delay_);
        if (full_) {
            ++writesAfterFailure;
        }
        if (size > limit_ - bytes.size()) {
            full_ = true;
            setErrorString(QStringLiteral("the disk is full"));
            return -1;
        }
        bytes.append(data, size);
        return size;
    }

  private:
    qint64 limit_;
    std::chrono::microseconds delay_;
    bool full_ = false;
};

// Data of `size` bytes that compresses poorly, so streams of it reach the device in big pieces.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) {
        c = static_cast<char>(random() & 0xFF);
    }
    return data;
}

// A few pages' worth of the writer's usual traffic: small objects between streams of every
// size class (empty, small, over the output's buffer), the streams' data kept by number.
struct Written {
    std::vector<std::pair<int, std::string>> streams;
    int root = 0;
    int info = 0;
};

Written writeDocument(pdf::PdfOutput& out, int pages) {
    Written written;
    const std::size_t sizes[] = {0, 37, 5000, 70000, 300000};
    for (int page = 0; page < pages; ++page) {
        const int title = out.reserve();
        out.beginObject(title);
        out << "(page " << page << ")";
        out.endObject();
        const int stream = out.reserve();
        std::string data =
            page % 2 == 0 ? noise(sizes[page % 5], page) : std::string(sizes[page % 5], 'x');
        written.streams.emplace_back(stream, data);
        out.writeCompressedStream(stream, std::move(data));
    }
    const int font = out.reserve();
    out.writeStream(font, "/Length1 9", noise(90000, 99));
    written.root = out.reserve();
    out.beginObject(written.root);
    out << "<</Type/Catalog>>";
    out.endObject();
    written.info = out.reserve();
    out.beginObject(written.info);
    out << "<<>>";
    out.endObject();
    return written;
}

// Where the cross-reference table says each object begins.
std::vector<qsizetype> xrefOffsets(const QByteArray& file) {
    const qsizetype start = file.lastIndexOf("startxref\n");
    EXPECT_GE(start, 0);
    const qsizetype xref = file.mid(start + 10).split('\n').front().toLongLong();
    EXPECT_TRUE(file.mid(xref).startsWith("xref\n0 ")) << "startxref points elsewhere";
    const QList<QByteArray> head = file.mid(xref, 40).split('\n');
    const int count = head.at(1).split(' ').at(1).toInt();
    const qsizetype entries = xref + head.at(0).size() + head.at(1).size() + 2;
    std::vector<qsizetype> offsets(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        offsets[i] = file.mid(entries + static_cast<qsizetype>(i) * 20, 10).toLongLong();
    }
    return offsets;
}

// The data of the stream object that begins at `at`, as it was before compression.
QByteArray streamData(const QByteArray& file, qsizetype at, bool compressed) {
    const qsizetype length = file.indexOf("/Length ", at) + 8;
    const qsizetype size = file.mid(length, 20).split('>').front().toLongLong();
    const qsizetype data = file.indexOf(">>\nstream\n", at) + 10;
    EXPECT_EQ(file.mid(data + size, 18), QByteArray("\nendstream\nendobj\n"));
    QByteArray raw = file.mid(data, size);
    if (!compressed) {
        return raw;
    }
    // qUncompress wants zlib data after the size it expects, big-endian; 0 lets it guess.
    return qUncompress(QByteArray(4, '\0') + raw);
}

class OutputLevels : public ::testing::TestWithParam<int> {};

TEST_P(OutputLevels, ObjectsAreWhereTheTableSaysAndStreamsReadBack) {
    const int level = GetParam();
    LimitedDevice device;
    Written written;
    {
        pdf::PdfOutput out(device, level);
        written = writeDocument(out, 12);
        ASSERT_TRUE(out.finish(written.root, written.info));
        EXPECT_FALSE(out.failed());
    }
    const QByteArray& file = device.bytes;
    ASSERT_TRUE(file.startsWith("%PDF-1.7\n"));
    ASSERT_TRUE(file.endsWith("\n%%EOF\n"));
    const std::vector<qsizetype> offsets = xrefOffsets(file);
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(written.info + 1));
    for (std::size_t number = 1; number < offsets.size(); ++number) {
        const QByteArray opening = QByteArray::number(static_cast<int>(number)) + " 0 obj\n";
        EXPECT_EQ(file.mid(offsets[number], opening.size()), opening) << "object " << number;
    }
    for (const auto& [number, data] : written.streams) {
        const QByteArray back = streamData(file, offsets[number], level > 0);
        EXPECT_EQ(back, QByteArray::fromStdString(data)) << "stream " << number;
        EXPECT_EQ(file.mid(offsets[number]).split('>').front().contains("/Filter/FlateDecode"),
                  level > 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Compression, OutputLevels, ::testing::Values(0, 1, 12));

struct FullDisk {
    const char* name;
    qint64 limit;  // below 0: that many bytes short of the whole file
};

qint64 wholeFileSize() {
    LimitedDevice device;
    pdf::PdfOutput out(device, 1);
    const Written written = writeDocument(out, 12);
    EXPECT_TRUE(out.finish(written.root, written.info));
    return device.bytes.size();
}

class FullDisks : public ::testing::TestWithParam<FullDisk> {};

// The first failed write is kept with its reason, and nothing more is tried.
TEST_P(FullDisks, TheFirstFailureEndsTheWritingAndSaysWhy) {
    const qint64 limit =
        GetParam().limit >= 0 ? GetParam().limit : wholeFileSize() + GetParam().limit;
    LimitedDevice device(limit);
    pdf::PdfOutput out(device, 1);
    const Written written = writeDocument(out, 12);
    EXPECT_FALSE(out.finish(written.root, written.info));
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(out.errorString(), QStringLiteral("the disk is full"));
    EXPECT_EQ(device.writesAfterFailure.load(), 0);
    EXPECT_LE(device.bytes.size(), limit);
}

INSTANTIATE_TEST_SUITE_P(Limits, FullDisks,
                         ::testing::Values(FullDisk{"nothing", 0}, FullDisk{"the_header", 10},
                                           FullDisk{"mid_stream", 200000},
                                           FullDisk{"the_table", -100}),
                         [](const auto& test) { return std::string(test.param.name); });

// A device that holds every write until it is let go, counting the writes and their bytes.
class GatedDevice : public QIODevice {
  public:
    GatedDevice() { open(QIODevice::WriteOnly); }
    std::atomic<int> writes{0};
    std::atomic<qint64> written{0};
    void letGo() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void waitForAWrite() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_; });
    }

  protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* /*data*/, qint64 size) override {
        ++writes;
        std::unique_lock lock(mutex_);
        waiting_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        written += size;
        return size;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool waiting_ = false;
    bool open_ = false;
};

// A dropped output (a cancel) stops its thread before it goes: the drop waits for the write in
// progress, the device is not written once the output is gone, and what was still queued is not
// written at all. The device holds the first write until the drop is provably waiting for it.
TEST(PdfOutputThread, ADroppedOutputJoinsItsThreadAndDropsTheQueue) {
    GatedDevice device;
    auto out = std::make_unique<pdf::PdfOutput>(device, 0);
    // Streams larger than a batch each go alone: one is being written, two wait their turn.
    constexpr qint64 kStream = 1 << 20;
    for (int page = 0; page < 3; ++page) {
        out->writeCompressedStream(out->reserve(), noise(kStream, page));
    }
    device.waitForAWrite();
    std::atomic<pid_t> dropping{0};
    std::atomic<bool> dropped{false};
    std::thread drop([&] {
        dropping = gettid();
        out.reset();
        dropped = true;
    });
    // Asleep, the drop waits for the writing thread: every other thread is held or watching.
    const bool waiting = waitUntilAsleep(dropping, dropped);
    EXPECT_TRUE(waiting) << (dropped ? "the output went while its thread was still writing"
                                     : "the drop neither waited nor ended");
    EXPECT_EQ(device.writes.load(), 1);
    device.letGo();
    drop.join();
    const int writes = device.writes.load();
    EXPECT_LT(device.written.load(), 2 * kStream) << "a queued stream was written after the drop";
    // The thread is joined, so no write can come later; one after this point is a thread the
    // drop left running, which the sanitizer build reports as a use of the freed output.
    EXPECT_EQ(device.writes.load(), writes);
}

// While the device takes nothing, the caller is held after a few streams: a stalled disk does
// not pile up a listing's pages in memory.
TEST(PdfOutputThread, AStalledDeviceHoldsTheCallerAfterAFewStreams) {
    GatedDevice device;
    std::atomic<int> handedOver{0};
    {
        pdf::PdfOutput out(device, 0);
        std::atomic<pid_t> calling{0};
        std::atomic<bool> done{false};
        std::thread caller([&] {
            calling = gettid();
            for (int page = 0; page < 40; ++page) {
                out.writeCompressedStream(out.reserve(), std::string(100000, 'x'));
                ++handedOver;
            }
            done = true;
        });
        device.waitForAWrite();
        // Asleep, the caller waits for room in the queue: the writing thread is held.
        EXPECT_TRUE(waitUntilAsleep(calling, done)) << "the caller was never held";
        EXPECT_LE(handedOver.load(), 16);
        device.letGo();
        caller.join();
        EXPECT_EQ(handedOver.load(), 40);
        EXPECT_TRUE(out.finish(out.reserve(), out.reserve()));
    }
}

}  // namespace
}  // namespace ostrivel::testing
