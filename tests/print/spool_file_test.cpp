// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/file/spool_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "tests/support/qt_printers.h"
#include "tests/support/temp_files.h"

namespace ostrivel {
namespace {

using testing::fileContents;
using testing::folderEntries;

// Follows a spool file through its life in a fresh temporary folder: it is created, written to,
// and then either moved to its final name or destroyed. A successful move must leave just the
// finished file, while destruction without a move, or after a move that failed, must leave nothing
// behind. Failures of create and moveTo come back through the error string, whose exact wording
// the tests compare.
TEST(SpoolFileTest, IsInvisibleUntilMovedIntoPlace) {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<SpoolFile> spool =
        SpoolFile::create(dir.path(), QStringLiteral(".out."), error);
    ASSERT_TRUE(spool) << error.toStdString();
    spool->file().write("listing");
    // A non-empty path means the spool file has a name in the folder, so the check for an empty
    // folder below could not hold.
    if (!spool->path().isEmpty()) {
        GTEST_SKIP() << "this file system makes no unnamed files; the named fallback is in use";
    }
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
    ASSERT_TRUE(spool->moveTo(dir.filePath(QStringLiteral("out.pdf")), error))
        << error.toStdString();
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("out.pdf")});
    EXPECT_EQ(fileContents(dir.filePath(QStringLiteral("out.pdf"))), "listing");
    // Once moved, the file must outlive the object that made it.
    spool.reset();
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("out.pdf")});
}

TEST(SpoolFileTest, VanishesWhenDestroyedUnmoved) {
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<SpoolFile> spool =
        SpoolFile::create(dir.path(), QStringLiteral(".out."), error);
    ASSERT_TRUE(spool);
    spool->file().write("half a listing");
    ASSERT_TRUE(spool->flush(error));
    spool.reset();
    EXPECT_TRUE(folderEntries(dir.path()).isEmpty());
}

TEST(SpoolFileTest, FailedMoveKeepsNothingAndSaysWhy) {
    QTemporaryDir dir;
    // A folder already holding the target name makes the move fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    QString error;
    std::unique_ptr<SpoolFile> spool =
        SpoolFile::create(dir.path(), QStringLiteral(".out."), error);
    ASSERT_TRUE(spool);
    EXPECT_FALSE(spool->moveTo(dir.filePath(QStringLiteral("taken")), error));
    EXPECT_EQ(error, QStringLiteral("Is a directory"));
    spool.reset();
    EXPECT_EQ(folderEntries(dir.path()), QStringList{QStringLiteral("taken")});
}

TEST(SpoolFileTest, MissingFolderIsRefusedWithTheReason) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SpoolFile::create(dir.filePath(QStringLiteral("missing")), {}, error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}

}  // namespace
}  // namespace ostrivel
