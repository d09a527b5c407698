// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs handed to a real CUPS queue. These run only when tests/cli/print-job-queue.sh has started a
// private daemon and named its queue in OSTRIVEL_TEST_QUEUE; the script then checks what arrived.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <optional>

#include "engine/common/errors.h"
#include "pdf/pdf_page_device.h"
#include "print/print_job.h"
#include "tests/support/gui_application.h"
#include "tests/support/page_drawing.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_files.h"

namespace ostrivel {
namespace {

using testing::drawPages;

class QueueJobTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensureGuiApplication(); }

    void SetUp() override {
        queue_ = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
        if (queue_.isEmpty()) {
            GTEST_SKIP() << "needs a CUPS queue: run through tests/cli/print-job-queue.sh";
        }
        ASSERT_TRUE(spool_.isValid());
        tmpdir_.emplace("TMPDIR", QFile::encodeName(spool_.path()));
    }
    void TearDown() override { tmpdir_.reset(); }

    QStringList spoolEntries() const { return testing::folderEntries(spool_.path()); }

    QString queue_;
    QTemporaryDir spool_;
    std::optional<testing::ScopedEnvironment> tmpdir_;
};

// The script expects exactly one job from this suite: two copies of three pages, two-sided.
TEST_F(QueueJobTest, FinishedJobReachesTheQueueAndDiscardedJobDoesNot) {
    PrintJobOptions options;
    options.destination = JobDestination::Queue;
    options.queue = queue_;
    options.copies = 2;
    options.sides = Sides::TwoSidedLongEdge;
    PrintJob job(options);
    PdfPageDevice device(job);

    drawPages(device, 2);
    EXPECT_LE(spoolEntries().size(), 1);  // none where the job's file has no name
    device.abort();
    EXPECT_TRUE(spoolEntries().isEmpty());

    drawPages(device, 3);
    EXPECT_EQ(job.resolvedQueue(), queue_);
    device.finish();
    EXPECT_TRUE(spoolEntries().isEmpty());
}

TEST_F(QueueJobTest, DefaultQueueIsResolvedAtOpen) {
    PrintJob job;  // the default destination
    PdfPageDevice device(job);
    device.begin();
    EXPECT_EQ(job.resolvedQueue(), queue_);
    device.abort();
    EXPECT_TRUE(spoolEntries().isEmpty());
}

TEST_F(QueueJobTest, UnknownQueueIsNotAValidPrinter) {
    PrintJobOptions options;
    options.destination = JobDestination::Queue;
    options.queue = queue_ + QStringLiteral("-missing");
    PrintJob job(options);
    PdfPageDevice device(job);
    try {
        device.begin();
        ADD_FAILURE() << "an unknown queue was opened";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
        EXPECT_EQ(error.reason(), QStringLiteral("no printer queue named '%1'").arg(options.queue));
    }
    EXPECT_TRUE(spoolEntries().isEmpty());
}

}  // namespace
}  // namespace ostrivel
