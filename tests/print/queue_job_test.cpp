// Jobs handed to a real CUPS queue. These run only when tests/cli/print-job-queue.sh has started a
// private daemon and named its queue in OSTRIVEL_TEST_QUEUE; the script then checks what arrived.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "engine/errors.h"
#include "print/print_job.h"
#include "tests/support/pdf_file_target.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_files.h"

namespace ostrivel {
namespace {

class QueueJobTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensureGuiApplication(); }

    void SetUp() override {
        queue_ = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
        if (queue_.isEmpty()) {
            GTEST_SKIP() << "needs a CUPS queue: run through tests/cli/print-job-queue.sh";
        }
        ASSERT_TRUE(spool_.isValid());
        qputenv("TMPDIR", QFile::encodeName(spool_.path()));
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    QStringList spoolEntries() const { return testing::folderEntries(spool_.path()); }

    static void drawPages(QPagedPaintDevice* device, int pages) {
        QPainter painter(device);
        for (int page = 0; page < pages; ++page) {
            if (page > 0) {
                device->newPage();
            }
            painter.drawText(300, 300, QStringLiteral("page %1").arg(page + 1));
        }
    }

    QString queue_;
    QTemporaryDir spool_;
};

// The script expects exactly one job from this suite: two copies of three pages, two-sided.
TEST_F(QueueJobTest, FinishedJobReachesTheQueueAndDiscardedJobDoesNot) {
    PrintJobOptions options;
    options.destination = JobDestination::Queue;
    options.queue = queue_;
    options.copies = 2;
    options.sides = Sides::TwoSidedLongEdge;
    PrintJob job(options);

    drawPages(job.open(), 2);
    EXPECT_LE(spoolEntries().size(), 1);  // none where the job's file has no name
    job.discard();
    EXPECT_TRUE(spoolEntries().isEmpty());

    drawPages(job.open(), 3);
    EXPECT_EQ(job.resolvedQueue(), queue_);
    job.finish();
    EXPECT_TRUE(spoolEntries().isEmpty());
}

TEST_F(QueueJobTest, DefaultQueueIsResolvedAtOpen) {
    PrintJob job;  // the default destination
    job.open();
    EXPECT_EQ(job.resolvedQueue(), queue_);
    job.discard();
    EXPECT_TRUE(spoolEntries().isEmpty());
}

TEST_F(QueueJobTest, UnknownQueueIsNotAValidPrinter) {
    PrintJobOptions options;
    options.destination = JobDestination::Queue;
    options.queue = queue_ + QStringLiteral("-missing");
    PrintJob job(options);
    EXPECT_THROW(job.open(), EngineError);
    EXPECT_EQ(job.failureReason(),
              QStringLiteral("no printer queue named '%1'").arg(options.queue));
    EXPECT_TRUE(spoolEntries().isEmpty());
}

}  // namespace
}  // namespace ostrivel
