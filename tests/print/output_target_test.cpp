// SPDX-License-Identifier: GPL-3.0-or-later
// The file destinations of a print job that are not a plain new file: devices, FIFOs, standard
// output and hard-linked files written in place; replaced files that keep their owner and mode;
// chains of links followed to their end, and loops refused.
#include "print/file/output_target.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <thread>

#include "engine/common/errors.h"
#include "pdf/pdf_page_device.h"
#include "print/common/print_error.h"
#include "print/print_job.h"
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

// A failed call is recorded but does not stop the test: the zeroed struct comes back, and the
// S_ISREG, S_ISLNK and similar checks on it then fail as well. With followLinks false the name
// itself is examined, which is the one way to see a symbolic link, since stat reports the file it
// leads to.
struct stat statOf(const QString& path, bool followLinks = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    EXPECT_EQ(followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info), 0)
        << path.toStdString();
    return info;
}

class OutputTargetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensureGuiApplication(); }

    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(dir_.isValid());
        // Jobs written in place are kept in the temporary folder until they are complete.
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("tmp")));
        // The optional lets the override begin only now, when the folder it names exists, and lets
        // TearDown end it at a chosen moment.
        tmpdir_.emplace("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))));
    }
    // Checked after each test of the fixture, so a job that failed, was cancelled or was refused
    // must clean up its temporary file just as a successful one must.
    void TearDown() override {
        EXPECT_TRUE(folderEntries(path(QStringLiteral("tmp"))).isEmpty())
            << "the job's temporary file was left behind";
        tmpdir_.reset();
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Prints a job of `pages` pages to `name` and hands it over.
    void print(const QString& name, int pages = 2, std::function<bool()> cancelled = {}) {
        PrintJobOptions options;
        options.destination = JobDestination::File;
        options.fileName = name;
        PrintJob job(options);
        // Without a cancel from the test, an empty function is handed on.
        job.setCancelCheck(std::move(cancelled));
        PdfPageDevice device(job);
        testing::drawPages(device, pages);
        // Whatever the hand-over throws passes through to the calling test. The device is declared
        // after the job, so it is destroyed before the job it was made with.
        device.finish();
    }

    // A device node of the test's own, so the system's devices are never at stake.
    bool makeDevice(const QString& name, unsigned major, unsigned minor) const {
        // The umask may take bits off 0666. Making a device node needs privileges, so a false
        // result makes the callers skip their test rather than fail it.
        return ::mknod(QFile::encodeName(path(name)).constData(), S_IFCHR | 0666,
                       makedev(major, minor)) == 0;
    }

    // Declared before the override, so it is destroyed after it: TMPDIR never outlives its folder
    // through the order of the members.
    QTemporaryDir dir_;
    std::optional<testing::ScopedEnvironment> tmpdir_;
};

TEST_F(OutputTargetTest, CharacterDeviceIsWrittenNotReplaced) {
    // On Linux the character device 1:3 is the null device, which accepts and discards what is
    // written.
    if (!makeDevice(QStringLiteral("null"), 1, 3)) {
        GTEST_SKIP() << "cannot make a device node here (needs root)";
    }
    print(path(QStringLiteral("null")));
    const struct stat info = statOf(path(QStringLiteral("null")));
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // The device number is compared too: a listing put in the node's place would be a regular
    // file, and another node would carry other numbers.
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
}

TEST_F(OutputTargetTest, WriteErrorOfADeviceIsTheSystemsReason) {
    // On Linux the character device 1:7 is the full device, on which a write fails with ENOSPC.
    // That gives a write error on demand without filling a real file system.
    if (!makeDevice(QStringLiteral("full"), 1, 7)) {
        GTEST_SKIP() << "cannot make a device node here (needs root)";
    }
    try {
        print(path(QStringLiteral("full")));
        ADD_FAILURE() << "a job written to a full device succeeded";
    } catch (const PrintError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot write '%1': No space left on device")
                                       .arg(path(QStringLiteral("full"))));
    }
    // The failed job must leave the node where it was, neither removed nor replaced by a partial
    // listing.
    EXPECT_TRUE(S_ISCHR(statOf(path(QStringLiteral("full"))).st_mode));
}

TEST_F(OutputTargetTest, FifoWithAReaderGetsTheWholeJob) {
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QByteArray received;
    // Opening a FIFO for reading blocks until a writer opens it, so the reader needs a thread of
    // its own. Its readAll ends when the writing end is closed.
    std::thread reader([&] {
        QFile file(fifo);
        if (file.open(QIODevice::ReadOnly)) {
            received = file.readAll();
        }
    });
    print(fifo, 3);
    // The bytes belong to the reader's thread until this join; they may be looked at only
    // afterwards.
    reader.join();
    EXPECT_TRUE(received.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(received), 3);
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
}

TEST_F(OutputTargetTest, WaitForAFifoReaderEndsAtTheCancel) {
    const QString fifo = path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    int asked = 0;
    // Nobody opens the FIFO for reading, so the job has to wait. The check answers false at looks
    // 1, 2 and 3 and true at look 4, which is why more than three looks are expected below: the
    // wait kept asking instead of giving up at once.
    EXPECT_THROW(print(fifo, 1, [&asked] { return ++asked > 3; }), PrintCanceled);
    EXPECT_GT(asked, 3);
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));
}

TEST_F(OutputTargetTest, StandardOutputGetsTheJob) {
    const QString captured = path(QStringLiteral("stdout.pdf"));
    const int file = ::open(QFile::encodeName(captured).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    // Test output still in the stdio buffer would otherwise be flushed into the captured file, in
    // among the bytes of the PDF.
    std::fflush(stdout);
    // This duplicate is the way back to the real standard output once descriptor 1 points at the
    // file.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    try {
        print(QStringLiteral("-"), 2);
    } catch (...) {
        ::dup2(saved, STDOUT_FILENO);
        // Standard output is restored before the exception goes on, so that the report of the
        // failure does not end up in the captured file.
        throw;
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(pdfPageCount(fileContents(captured)), 2);
    EXPECT_EQ(folderEntries(dir_.path()),
              (QStringList{QStringLiteral("stdout.pdf"), QStringLiteral("tmp")}));
}

TEST_F(OutputTargetTest, HardLinkedFileStaysOneFile) {
    const QString first = path(QStringLiteral("listing.pdf"));
    const QString second = path(QStringLiteral("same.pdf"));
    QFile old(first);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(
        QByteArray(200000, 'x'));  // longer than the new listing, which must not keep its tail
    old.close();
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()),
              0);
    // Both names lead to this inode. Replacing a name by a rename would give that name a new inode
    // and leave the other with the old contents and a link count of 1.
    const ino_t inode = statOf(first).st_ino;

    // Printed through one name and read back through the other, so the contents checked below show
    // that the shared file itself was written.
    print(second, 2);
    EXPECT_EQ(statOf(first).st_ino, inode);
    EXPECT_EQ(statOf(second).st_ino, inode);
    EXPECT_EQ(statOf(first).st_nlink, 2U);
    const QByteArray pdf = fileContents(first);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The old contents were 200000 bytes of 'x'. Had the file been overwritten without being cut
    // to the new length, it would end in those instead of the PDF's end marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

TEST_F(OutputTargetTest, ReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner";
    }
    const QString listing = path(QStringLiteral("theirs.pdf"));
    QFile old(listing);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("their old listing");
    old.close();
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(listing).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(listing).constData(), 0600), 0);
    // The old file keeps its inode until it is replaced, so a different number afterwards shows
    // that a new file stands at the name.
    const ino_t inode = statOf(listing).st_ino;

    print(listing, 1);
    const struct stat info = statOf(listing);
    EXPECT_NE(info.st_ino, inode) << "a file with one link is replaced, not written over";
    // The test runs as root, so a new file would belong to root unless the job gave it the old
    // file's owner and group.
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, nobody);
    EXPECT_EQ(info.st_mode & 07777, 0600U);
    EXPECT_EQ(pdfPageCount(fileContents(listing)), 1);
}

TEST_F(OutputTargetTest, ChainOfLinksIsFollowedToItsEnd) {
    struct Case {
        const char* name;
        bool endExists;
    };
    for (const Case& c :
         {Case{"to an existing file", true}, Case{"to a name not yet taken", false}}) {
        SCOPED_TRACE(c.name);
        const QString end = path(QStringLiteral("end.pdf"));
        // The first round leaves a listing here, which would turn the second round's missing end
        // into an existing one.
        QFile::remove(end);
        if (c.endExists) {
            QFile file(end);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        QFile::remove(path(QStringLiteral("first")));
        QFile::remove(path(QStringLiteral("second")));
        // Link targets are relative, so they are resolved against the folder that holds the link,
        // not the working directory. The chain is first, second, end.pdf.
        ASSERT_TRUE(QFile::link(QStringLiteral("second"), path(QStringLiteral("first"))));
        ASSERT_TRUE(QFile::link(QStringLiteral("end.pdf"), path(QStringLiteral("second"))));

        print(path(QStringLiteral("first")), 2);
        // Looked at without following: a plain stat would report the file at the end of the chain
        // even if the link were intact, and could not tell a link from a listing written over it.
        EXPECT_TRUE(S_ISLNK(statOf(path(QStringLiteral("first")), false).st_mode));
        EXPECT_TRUE(S_ISLNK(statOf(path(QStringLiteral("second")), false).st_mode));
        EXPECT_TRUE(S_ISREG(statOf(end, false).st_mode));
        EXPECT_EQ(pdfPageCount(fileContents(end)), 2);
    }
}

TEST_F(OutputTargetTest, LoopOfLinksIsRefusedAndNothingIsWritten) {
    // A link may be made before its target exists, so the loop can be closed by the second call.
    ASSERT_TRUE(QFile::link(QStringLiteral("loopb"), path(QStringLiteral("loopa"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("loopa"), path(QStringLiteral("loopb"))));
    PrintJobOptions options;
    options.destination = JobDestination::File;
    options.fileName = path(QStringLiteral("loopa"));
    PrintJob job(options);
    PdfPageDevice device(job);
    try {
        // The refusal is expected at the opening, before a page is drawn.
        device.begin();
        ADD_FAILURE() << "a loop of links was opened";
    } catch (const EngineError& error) {
        // The window says what it always says; the command line says why.
        EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
        EXPECT_EQ(error.reason(),
                  QStringLiteral("cannot write '%1': Too many levels of symbolic links")
                      .arg(options.fileName));
    }
    EXPECT_EQ(
        folderEntries(dir_.path()),
        (QStringList{QStringLiteral("loopa"), QStringLiteral("loopb"), QStringLiteral("tmp")}));
    EXPECT_TRUE(S_ISLNK(statOf(path(QStringLiteral("loopa")), false).st_mode));
}

// What is swapped in for a file to be replaced while the listing is made, the way the swap is
// made, and what the run then says after "Cannot write 'NAME': ".
struct SwapCase {
    const char* name;
    // Both paths are in the test's folder. The function returns nothing because gtest's ASSERT
    // macros can only be used where a plain return is allowed.
    std::function<void(const QString& listing, const QString& aside)> swap;
    const char* reason;  // empty: nothing was swapped in, the listing takes the file's place
};

// A rename keeps the inode, so the file the job holds lives on under the other name with its mode
// and attributes.
void moveAside(const QString& listing, const QString& aside) {
    ASSERT_EQ(
        ::rename(QFile::encodeName(listing).constData(), QFile::encodeName(aside).constData()), 0);
}

const SwapCase kSwaps[] = {
    {"nothing", [](const QString&, const QString&) {}, ""},
    {"a link to the file moved aside",
     [](const QString& listing, const QString& aside) {
         // The link leads back to the very file the job holds. A check that followed links would
         // find the same inode and see no change, so this case passes only if the name itself is
         // examined.
         moveAside(listing, aside);
         ASSERT_TRUE(QFile::link(QFileInfo(aside).fileName(), listing));
     },
     "a symbolic link took its place during the run; the link is left as it is"},
    {"a link to another file",
     [](const QString& listing, const QString& aside) {
         ASSERT_TRUE(QFile::remove(listing));
         ASSERT_TRUE(
             QFile::link(QFileInfo(aside).dir().filePath(QStringLiteral("victim")), listing));
     },
     "a symbolic link took its place during the run; the link is left as it is"},
    {"another file",
     [](const QString& listing, const QString& aside) {
         // The name must be free first, since QFile::copy does not overwrite. The copy has the
         // same contents as the old listing but is a different file, so comparing contents would
         // not reveal the swap.
         moveAside(listing, aside);
         ASSERT_TRUE(QFile::copy(aside, listing));
     },
     "another file took its place during the run; that file is left as it is"},
    {"nothing, the file removed",
     [](const QString& listing, const QString&) { ASSERT_TRUE(QFile::remove(listing)); },
     "it was removed during the run"},
};

// The run is held between the job's opening, when the file to replace is found and held, and its
// end, when the listing takes its place: whatever is swapped in meanwhile is neither followed nor
// replaced, the run says so, and the file itself keeps what it had; left alone, the file is
// replaced and its mode and attributes go to the new one.
TEST_F(OutputTargetTest, FileSwappedDuringTheRunIsNotReplaced) {
    for (const SwapCase& c : kSwaps) {
        SCOPED_TRACE(c.name);
        // Each case starts from a folder with nothing but the temporary one, whatever links or
        // files the previous swap left.
        for (const QString& entry : folderEntries(dir_.path())) {
            if (entry != QLatin1String("tmp")) {
                ASSERT_TRUE(QFile::remove(path(entry)));
            }
        }
        const QString listing = path(QStringLiteral("listing.pdf"));
        const QString aside = path(QStringLiteral("kept.pdf"));
        const QString victim = path(QStringLiteral("victim"));
        for (const QString& name : {listing, victim}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name == listing ? "the old listing" : "someone else's file");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(listing).constData(), 0640), 0);
        // Some file systems have no user attributes. The case still runs there, and the check at
        // its end then expects the attribute to be absent.
        const bool attributes =
            ::setxattr(QFile::encodeName(listing).constData(), "user.origin", "kept", 4, 0) == 0;
        const QStringList before = folderEntries(dir_.path());

        PrintJobOptions options;
        options.destination = JobDestination::File;
        options.fileName = listing;
        PrintJob job(options);
        PdfPageDevice device(job);
        testing::drawPages(device, 1);
        c.swap(listing, aside);
        // Taken after the swap and before the end of the job, so that a difference later on can
        // only come from finish().
        const QStringList swapped = folderEntries(dir_.path());
        QString message;
        try {
            device.finish();
        } catch (const EngineError& error) {
            message = error.message();
        }
        // Checked in every case: a job that followed the link to this file would have written the
        // listing here.
        EXPECT_EQ(fileContents(victim), QByteArray("someone else's file"));
        if (*c.reason == '\0') {
            EXPECT_EQ(message, QString());
            EXPECT_EQ(folderEntries(dir_.path()), before);
            EXPECT_EQ(pdfPageCount(fileContents(listing)), 1);
            EXPECT_EQ(statOf(listing).st_mode & 07777, 0640U);
            char value[8] = {};
            // The call returns the size of the value: 4 for "kept", which was stored without a
            // terminating zero, or -1 if there is no such attribute.
            EXPECT_EQ(::getxattr(QFile::encodeName(listing).constData(), "user.origin", value,
                                 sizeof value),
                      attributes ? 4 : -1);
            continue;
        }
        EXPECT_EQ(
            message,
            QStringLiteral("Cannot write '%1': %2").arg(listing, QString::fromUtf8(c.reason)));
        // Nothing more and nothing less than what the swap left: no listing, no spool file.
        EXPECT_EQ(folderEntries(dir_.path()), swapped);
        if (QFileInfo(listing).isSymLink()) {
            EXPECT_TRUE(S_ISLNK(statOf(listing, false).st_mode));
        }
        // Holds only for the swaps that moved the old file aside; the others removed it or left it
        // in place.
        if (QFileInfo::exists(aside)) {
            EXPECT_EQ(fileContents(aside), QByteArray("the old listing"));
            EXPECT_EQ(statOf(aside).st_mode & 07777, 0640U);
        }
        // The name is followed here, so for a swapped-in link this reads the file it leads to, and
        // for a copy the copy itself. It is skipped where the file was removed.
        if (QFileInfo::exists(listing)) {
            EXPECT_FALSE(fileContents(listing).startsWith("%PDF-"));
        }
    }
}

}  // namespace
}  // namespace ostrivel
