// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "engine/common/errors.h"
#include "pdf/pdf_page_device.h"
#include "tests/support/gui_application.h"
#include "tests/support/page_drawing.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_files.h"

namespace ostrivel {
namespace {

using testing::fileContents;
using testing::folderEntries;
using testing::pdfPageCount;

using testing::drawPages;

// Whether `folder` shows nothing of the open job for `name` but its spool file, if that has a
// name at all.
bool showsOnlyTheSpool(const QString& folder, const QString& name) {
    // An empty folder passes, and so does a single entry such as `.own.pdf.` plus a suffix. A
    // second entry, or `own.pdf` itself appearing early, makes this false.
    const QStringList entries = folderEntries(folder);
    return entries.isEmpty() ||
           (entries.size() == 1 && entries.front().startsWith(u'.' + name + u'.'));
}

// Where the open job's file lies.
QString spoolFolder() {
    // Anything but exactly one folder gives an empty string, which no real folder path equals, so
    // a comparison in a test fails both when no spool file is open and when several folders hold
    // one.
    const QStringList folders = testing::foldersOfSpoolFiles();
    return folders.size() == 1 ? folders.front() : QString();
}

// gtest builds a new fixture for each test, so each starts with an empty folder of its own. That
// is what lets the tests compare the whole folder listing instead of looking for single files.
class PrintJobTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensureGuiApplication(); }

    // `name` is relative to the temporary folder and may go through a subfolder, as in
    // "missing/out.pdf". Options not set here keep their defaults.
    PrintJobOptions fileOptions(const QString& name) const {
        PrintJobOptions options;
        options.destination = JobDestination::File;
        options.fileName = dir_.filePath(name);
        return options;
    }

    // Outlives the jobs and devices, which are locals of the test bodies, and removes the folder
    // with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

// The file appears only when the job is finished, and a cancel leaves nothing in the folder.
TEST_F(PrintJobTest, FileAppearsWhenTheJobIsFinishedAndACancelLeavesNothing) {
    // Both rounds share one folder, so the cancelled one has to come first: a finished round would
    // leave own.pdf behind and the check for an empty folder would then fail.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        PrintJob job(fileOptions(QStringLiteral("own.pdf")));
        PdfPageDevice device(job);
        // Begun explicitly so that the spool folder can be checked before the first page; most
        // other tests go straight to drawPages().
        device.begin();
        EXPECT_EQ(spoolFolder(), QFileInfo(dir_.path()).absoluteFilePath())
            << "the job's file must lie beside the output so that moving it there is atomic";
        drawPages(device, 3);
        EXPECT_TRUE(showsOnlyTheSpool(dir_.path(), QStringLiteral("own.pdf")));
        if (cancel) {
            device.abort();
            EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
            continue;
        }
        device.finish();
        EXPECT_TRUE(testing::foldersOfSpoolFiles().isEmpty()) << "the job's file is still open";
        // The exact listing shows two things at once: the output has its final name, and no spool
        // entry remains beside it.
        EXPECT_EQ(folderEntries(dir_.path()), QStringList{QStringLiteral("own.pdf")});
        const QByteArray pdf = fileContents(dir_.filePath(QStringLiteral("own.pdf")));
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(pdfPageCount(pdf), 3);
    }
}

TEST_F(PrintJobTest, NewFileGetsTheUsualPermissionsAndAnOldFileKeepsItsOwn) {
    const QString fresh = dir_.filePath(QStringLiteral("fresh.pdf"));
    const QString old = dir_.filePath(QStringLiteral("old.pdf"));
    // A file made by plain QFile shows what permissions a new file gets under the current umask,
    // so the test need not assume a mode.
    QFile reference(dir_.filePath(QStringLiteral("reference")));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.close();
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.close();
    // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so an
    // output that merely took the default permissions would be noticed there.
    ASSERT_TRUE(oldFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    for (const QString& name : {fresh, old}) {
        // The loop holds full paths already, and QTemporaryDir::filePath() does not accept
        // absolute ones, so the name is set separately on the next line.
        PrintJobOptions options = fileOptions({});
        options.fileName = name;
        PrintJob job(options);
        PdfPageDevice device(job);
        drawPages(device, 1);
        device.finish();
    }
    EXPECT_EQ(QFileInfo(fresh).permissions(), QFileInfo(reference.fileName()).permissions());
    // On Unix, Qt reports the rights of the running user next to those of the owner. The three
    // flags set above therefore read back as five.
    EXPECT_EQ(QFileInfo(old).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                                QFile::WriteUser | QFile::ReadGroup);
}

TEST_F(PrintJobTest, SymbolicLinkToTheOutputStaysALink) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("real")));
    const QString real = dir_.filePath(QStringLiteral("real/listing.pdf"));
    const QString link = dir_.filePath(QStringLiteral("latest.pdf"));
    ASSERT_TRUE(QFile::link(real, link));  // dangling until the first listing

    PrintJob job(fileOptions(QStringLiteral("latest.pdf")));
    PdfPageDevice device(job);
    drawPages(device, 2);
    // The spool file has to lie beside the link's target, not beside the link. A rename onto
    // latest.pdf would replace the link itself with a regular file.
    EXPECT_EQ(spoolFolder(), QFileInfo(real).absolutePath());
    device.finish();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(pdfPageCount(fileContents(real)), 2);
    EXPECT_EQ(folderEntries(dir_.filePath(QStringLiteral("real"))),
              QStringList{QStringLiteral("listing.pdf")});
}

TEST_F(PrintJobTest, DiscardLeavesAnExistingOutputUntouchedAndNoTemporaryFile) {
    const QString out = dir_.filePath(QStringLiteral("out.pdf"));
    QFile existing(out);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous listing");
    existing.close();

    PrintJob job(fileOptions(QStringLiteral("out.pdf")));
    PdfPageDevice device(job);
    drawPages(device, 2);
    // Checked while the job is still open, since the old listing must survive the drawing as well
    // as the abort.
    EXPECT_EQ(fileContents(out), "previous listing");
    device.abort();
    EXPECT_TRUE(testing::foldersOfSpoolFiles().isEmpty()) << "the job's file is still open";
    EXPECT_EQ(folderEntries(dir_.path()), QStringList{QStringLiteral("out.pdf")});
    EXPECT_EQ(fileContents(out), "previous listing");
}

TEST_F(PrintJobTest, DestructorDiscardsAJobLeftOpenByAnException) {
    try {
        PrintJob job(fileOptions(QStringLiteral("out.pdf")));
        PdfPageDevice device(job);
        drawPages(device, 2);
        // Neither finish() nor abort() is reached. Unwinding destroys the device first and then
        // the job, in reverse order of declaration, and the spool file must be gone after that.
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());

    {
        // No device takes part here, so the cleanup rests on the job's own destructor.
        PrintJob job(fileOptions(QStringLiteral("out.pdf")));
        job.open();  // opened and never drawn on
    }
    EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
}

TEST_F(PrintJobTest, JobCanBeOpenedAgainWithNewOptions) {
    PrintJob job(fileOptions(QStringLiteral("first.pdf")));
    PdfPageDevice device(job);
    drawPages(device, 1);
    device.finish();
    // The options change between two jobs, while none is open. The same device then serves the new
    // output without being rebuilt.
    job.setOptions(fileOptions(QStringLiteral("second.pdf")));
    drawPages(device, 2);
    device.abort();
    // The same output is drawn again after the abort. The final count of 2 shows that the two
    // discarded pages were not carried over, which would have given 4.
    drawPages(device, 2);
    device.finish();
    EXPECT_EQ(folderEntries(dir_.path()),
              (QStringList{QStringLiteral("first.pdf"), QStringLiteral("second.pdf")}));
    EXPECT_EQ(pdfPageCount(fileContents(dir_.filePath(QStringLiteral("second.pdf")))), 2);
}

TEST_F(PrintJobTest, DeviceHasTheChosenLayoutAndResolution) {
    PrintJobOptions options = fileOptions(QStringLiteral("out.pdf"));
    // Margins are given as left, top, right, bottom. Landscape Letter leaves 11 - 0.5 - 0.5 = 10
    // inches across and 8.5 - 0.25 - 0.25 = 8 down, so 3000 by 2400 pixels at 300 dpi.
    options.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(0.5, 0.25, 0.5, 0.25), QPageLayout::Inch);
    options.resolution = 300;
    PrintJob job(options);
    PdfPageDevice device(job);
    device.begin();
    EXPECT_EQ(device.pixelsX(), 300);
    EXPECT_EQ(device.pixelsY(), 300);
    // The printable area: 11 x 8.5 inches less the margins.
    EXPECT_EQ(device.printableWidth(), 10 * 300);
    EXPECT_EQ(device.printableHeight(), 8 * 300);
    device.abort();
    EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
}

// A sheet with no room inside its margins, or no resolution to draw at, takes no job.
TEST_F(PrintJobTest, SheetWithoutRoomIsNotAValidPrinter) {
    struct Case {
        const char* name = nullptr;
        // Points are the unit QPageLayout assumes when none is passed, as below.
        QMarginsF marginsInPoints;
        int resolution = 0;
        const char* reason = nullptr;
    };
    // Portrait Letter is 612 by 792 points. Margins of 306 + 306 leave a width of exactly 0, and
    // 396 + 396 a height of 0, so these cases sit on the boundary. The last case has no margins
    // and fails on its resolution alone.
    const Case cases[] = {
        {"margins meet across", {306, 36, 306, 36}, 600, "the margins do not fit on the sheet"},
        {"margins meet down", {36, 396, 36, 396}, 600, "the margins do not fit on the sheet"},
        {"no resolution", {}, 0, "the resolution must be a positive number of dots per inch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJobOptions options = fileOptions(QStringLiteral("out.pdf"));
        options.pageLayout =
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, c.marginsInPoints);
        options.resolution = c.resolution;
        PrintJob job(options);
        PdfPageDevice device(job);
        try {
            device.begin();
            ADD_FAILURE() << "begin() succeeded";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
            EXPECT_EQ(error.reason(), QString::fromUtf8(c.reason));
        }
        // A begin() that throws must leave the device idle, with no job for the caller to abort.
        EXPECT_FALSE(device.printing());
        EXPECT_TRUE(testing::foldersOfSpoolFiles().isEmpty()) << "the job's file is still open";
        EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
    }
}

TEST_F(PrintJobTest, UnusableOutputNameIsRefusedWithTheReason) {
    QFile plain(dir_.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    // `reason` is only a part of the expected text: the system's wording for the failure, searched
    // for beside the full output path.
    struct Case {
        const char* name;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", "missing/out.pdf", "No such file or directory"},
        {"folder is a file", "plain/out.pdf", "Not a directory"},
        {"output is a folder", "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.filePath(QString::fromUtf8(c.path));
        PrintJob job(fileOptions(QString::fromUtf8(c.path)));
        PdfPageDevice device(job);
        try {
            device.begin();
            ADD_FAILURE() << "begin() succeeded";
        } catch (const EngineError& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
            EXPECT_TRUE(error.reason().contains(path)) << error.reason().toStdString();
            EXPECT_TRUE(error.reason().contains(QString::fromUtf8(c.reason)))
                << error.reason().toStdString();
        }
        EXPECT_TRUE(testing::foldersOfSpoolFiles().isEmpty()) << "the job's file is still open";
    }
    // Only the two entries prepared above remain, so none of the three refusals created a folder
    // or left a file.
    EXPECT_EQ(folderEntries(dir_.path()),
              (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
}

TEST_F(PrintJobTest, FailedRenameAtTheEndIsAnErrorAndLeavesNothing) {
    const QString out = dir_.filePath(QStringLiteral("out.pdf"));
    PrintJob job(fileOptions(QStringLiteral("out.pdf")));
    PdfPageDevice device(job);
    // The name is still free at this point, so the job opens normally and the failure can only
    // come from finish().
    drawPages(device, 1);
    // Something else takes the name while the job is drawn.
    ASSERT_TRUE(QDir().mkdir(out));
    try {
        device.finish();
        ADD_FAILURE() << "finish() succeeded";
    } catch (const EngineError& error) {
        // Path and system reason are expected in message() here, whereas a refused begin() carries
        // them in reason() under the fixed kPrinterNotValid message.
        EXPECT_TRUE(error.message().contains(out)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Is a directory")))
            << error.message().toStdString();
    }
    EXPECT_TRUE(testing::foldersOfSpoolFiles().isEmpty()) << "the job's file is still open";
    EXPECT_EQ(folderEntries(dir_.path()), QStringList{QStringLiteral("out.pdf")});
    EXPECT_TRUE(QFileInfo(out).isDir());
}

TEST_F(PrintJobTest, QueueOnAnUnreachableServerIsNotAValidPrinter) {
    // A server address where nothing listens, so the test never reaches a real daemon.
    const testing::ScopedEnvironment server("CUPS_SERVER", "127.0.0.1:1");
    // Points temporary files at the test's folder, so that a spool file left by the queue job
    // would show up in the final listing.
    const testing::ScopedEnvironment tmpdir("TMPDIR", QFile::encodeName(dir_.path()));
    PrintJobOptions options;
    options.destination = JobDestination::Queue;
    options.queue = QStringLiteral("no-such-queue");
    PrintJob job(options);
    PdfPageDevice device(job);
    try {
        device.begin();
        ADD_FAILURE() << "begin() succeeded";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
        EXPECT_EQ(error.reason(), QStringLiteral("Cannot reach the printing system at "
                                                 "127.0.0.1:1: no CUPS server answers there"));
    }
    EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
}

TEST_F(PrintJobTest, FinishWithoutAnOpenJobIsAnError) {
    PrintJob job(fileOptions(QStringLiteral("out.pdf")));
    // The job was constructed but never opened; having valid options is not enough for finish().
    EXPECT_THROW(job.finish(), EngineError);
    job.discard();  // harmless when nothing is open
    EXPECT_TRUE(folderEntries(dir_.path()).isEmpty());
}

}  // namespace
}  // namespace ostrivel
