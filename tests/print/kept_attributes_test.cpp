// SPDX-License-Identifier: GPL-3.0-or-later
// What a replaced file keeps, read through the descriptor held on the file at the name itself:
// never from whatever a link that was put in its place leads to.
#include "print/file/kept_attributes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "print/file/replaced_file.h"
#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

struct KeptCase {
    const char* name;
    bool linkInPlace;   // a symbolic link to the old file stands at the name
    bool keepsOldOnes;  // the new file gets the old file's mode and attribute
};

class KeptAttributesTest : public ::testing::TestWithParam<KeptCase> {};

QByteArray attribute(int fd, const char* name) {
    char value[64];
    const ssize_t size = ::fgetxattr(fd, name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, size);
}

TEST_P(KeptAttributesTest, NewFileGetsWhatTheFileAtTheNameHas) {
    const KeptCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old = QFile::encodeName(dir.filePath(QStringLiteral("old.pdf")));
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("listing.pdf")));
    const int oldFd = ::open(old.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(oldFd, 0);
    ASSERT_EQ(::fchmod(oldFd, 0741), 0);
    if (::fsetxattr(oldFd, "user.origin", "kept", 4, 0) != 0) {
        ::close(oldFd);
        GTEST_SKIP() << "no user attributes on this file system";
    }
    ::close(oldFd);
    ASSERT_EQ(c.linkInPlace ? ::symlink(old.constData(), name.constData())
                            : ::rename(old.constData(), name.constData()),
              0);

    int error = 0;
    const std::unique_ptr<ReplacedFile> held = ReplacedFile::open(name, error);
    EXPECT_EQ(held != nullptr, c.keepsOldOnes);
    if (!held) {
        EXPECT_EQ(error, ELOOP) << "a link is not the file that was chosen";
    }
    const KeptAttributes kept = held ? held->attributes() : KeptAttributes();
    EXPECT_EQ(kept.found(), c.keepsOldOnes);
    const QByteArray fresh = QFile::encodeName(dir.filePath(QStringLiteral("new.pdf")));
    const int fd = ::open(fresh.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    kept.giveTo(fd);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.keepsOldOnes ? 0741U : 0600U);
    EXPECT_EQ(attribute(fd, "user.origin"), c.keepsOldOnes ? QByteArray("kept") : QByteArray());
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptAttributesTest,
                         ::testing::Values(KeptCase{"the_file_itself", false, true},
                                           KeptCase{"a_link_put_in_its_place", true, false}),
                         testing::CaseName());

// A file held only as a place (O_PATH), as one that may not be read is held, has its attributes
// read through its link in /proc.
TEST(KeptAttributes, AreReadThroughADescriptorThatOnlyHoldsThePlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("listing.pdf")));
    const int made = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(made, 0);
    // Readable by its owner: an owner who may not read a file may not read its user attributes
    // either (root may), and the suite runs as a package builder's unprivileged user too.
    ASSERT_EQ(::fchmod(made, 0604), 0);
    if (::fsetxattr(made, "user.origin", "kept", 4, 0) != 0) {
        ::close(made);
        GTEST_SKIP() << "no user attributes on this file system";
    }
    ::close(made);
    const int place = ::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    ASSERT_GE(place, 0);
    const KeptAttributes kept = KeptAttributes::of(place);
    ::close(place);
    EXPECT_TRUE(kept.found());

    const QByteArray fresh = QFile::encodeName(dir.filePath(QStringLiteral("new.pdf")));
    const int fd = ::open(fresh.constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    kept.giveTo(fd);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604U);
    EXPECT_EQ(attribute(fd, "user.origin"), QByteArray("kept"));
    ::close(fd);
}

}  // namespace
}  // namespace ostrivel
