// SPDX-License-Identifier: GPL-3.0-or-later
// A failed write ends an export at once: every format stops the walk at the next directory or
// row once its file stopped taking bytes, says which file and why, and leaves nothing behind.
#include <gtest/gtest.h>

#include <QIODevice>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/common/errors.h"
#include "engine/common/job_file.h"
#include "engine/run/listing_engine.h"
#include "exports/make_export_sink.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"

namespace ostrivel::testing {
namespace {

// A device that takes `room` bytes and refuses the rest, as a full disk does: a write that does
// not fit is cut short.
class FullDevice : public QIODevice {
  public:
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    qint64 taken() const { return taken_; }
    std::function<void()> onFirstRefusal;

  protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* /*data*/, qint64 size) override {
        const qint64 fits = std::min(size, room_ - taken_);
        if (fits < size && onFirstRefusal) {
            std::exchange(onFirstRefusal, nullptr)();
        }
        if (fits <= 0) {
            setErrorString(QStringLiteral("Unknown error"));  // what QFile says then
            return -1;
        }
        taken_ += fits;
        return fits;
    }

  private:
    qint64 room_;
    qint64 taken_ = 0;
};

// The target of a file `out.*` on that device, which reads the system's reason back from the
// file, as a print job's spool does.
class FullTarget : public JobFile {
  public:
    explicit FullTarget(qint64 room) : device_(room) {}
    Opened open() override { return {&device_, {}, 600}; }
    FullDevice& device() { return device_; }
    void finish() override { finished = true; }
    void discard() noexcept override { discarded = true; }
    QString writeError() const override {
        return device_.taken() > 0 ? QStringLiteral("No space left on device") : QString();
    }
    QString writePlace() const override { return QStringLiteral("cannot write '/full/out'"); }

    bool finished = false;
    bool discarded = false;

  private:
    FullDevice device_;
};

constexpr int kFolders = 2000;
constexpr int kFilesEach = 3;

// /top with kFolders folders of kFilesEach files: more than a buffer's worth of every format's
// file, the HTML contents (one line a folder) too, so the buffers reach the device during the
// walk.
void fillTree(FakeFileSystem& fs) {
    fs.dir("/top");
    for (int i = 0; i < kFolders; ++i) {
        fs.numberedFiles("/top/D" + std::to_string(1000 + i), kFilesEach, 4096, 852'473'220);
    }
}

int foldersScanned(const FakeFileSystem& fs) {
    // The read-ahead reads a folder once for the walk and the listing alike ("walk …"); read on
    // its own, the listing scans it ("scan …"): either is the folder read.
    std::set<QString> scanned;
    for (const QString& line : fs.openLog) {
        scanned.insert(line.mid(line.indexOf(u' ') + 1));
    }
    return static_cast<int>(scanned.size());
}

struct ExportRig {
    FakeFileSystem fs;
    FakeSettings settings;
    FakeHost host;

    ExportRig() {
        fillTree(fs);
        settings.dir = QStringLiteral("/top");
    }
    // The run's error message, empty when it ended well.
    QString exportInto(ExportFormat format, JobFile& target) {
        ListingEngine engine(settings, host, fs);
        const std::unique_ptr<ExportSink> sink = makeExportSink(format, settings, host, target);
        try {
            engine.run(*sink);
        } catch (const EngineError& error) {
            return error.message();
        }
        return {};
    }
};

const ExportFormat kFormats[] = {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Html,
                                 ExportFormat::Json};

TEST(ExportWriteFailure, EndsTheWalkAtOnceWithTheFilesNameAndTheSystemsReason) {
    for (const ExportFormat format : kFormats) {
        SCOPED_TRACE(formatName(format).toStdString());
        ExportRig run;
        FullTarget target(1000);
        int readWhenRefused = -1;
        target.device().onFirstRefusal = [&] { readWhenRefused = foldersScanned(run.fs); };
        EXPECT_EQ(run.exportInto(format, target),
                  QStringLiteral("Cannot write '/full/out': No space left on device"));
        EXPECT_TRUE(target.discarded);
        EXPECT_FALSE(target.finished);
        // The device refused a buffer during the walk, which then read at most the next folder.
        ASSERT_GT(readWhenRefused, 0);
        ASSERT_LT(readWhenRefused, kFolders) << "the device was not reached during the walk";
        EXPECT_LE(foldersScanned(run.fs), readWhenRefused + 1)
            << "of " << kFolders + 1 << " folders";
        EXPECT_EQ(run.fs.openNow(), 0);
    }
}

// A disk that fills during the file's last bytes fails it at its end, all the same.
TEST(ExportWriteFailure, AFileThatFillsTheDiskAtItsEndIsDiscardedToo) {
    for (const ExportFormat format : kFormats) {
        SCOPED_TRACE(formatName(format).toStdString());
        ExportRig whole;
        FullTarget roomy(qint64{1} << 30);
        ASSERT_EQ(whole.exportInto(format, roomy), QString());
        ASSERT_TRUE(roomy.finished);
        const qint64 size = roomy.device().taken();

        ExportRig run;
        FullTarget target(size - 1);
        EXPECT_EQ(run.exportInto(format, target),
                  QStringLiteral("Cannot write '/full/out': No space left on device"));
        EXPECT_TRUE(target.discarded);
        EXPECT_FALSE(target.finished);
        EXPECT_EQ(foldersScanned(run.fs), kFolders + 1);
    }
}

// A target that names nothing still says that the listing could not be written, and why.
TEST(ExportWriteFailure, WithoutANameTheListingAndTheDevicesReason) {
    class Unnamed : public FullTarget {
      public:
        Unnamed() : FullTarget(0) {}
        QString writeError() const override { return {}; }
        QString writePlace() const override { return {}; }
    };
    ExportRig run;
    Unnamed target;
    EXPECT_EQ(run.exportInto(ExportFormat::Csv, target),
              QStringLiteral("Cannot write the listing: Unknown error"));
    EXPECT_TRUE(target.discarded);
}

}  // namespace
}  // namespace ostrivel::testing
