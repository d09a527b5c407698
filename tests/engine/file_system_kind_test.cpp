// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX file system's answer to what kind of file system a directory lies on: a local
// folder is a local disk, from the top and from below a directory open on it, even one it may
// not read; a folder it cannot reach is unknown, which the read-ahead reads as a share.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

#include "engine/fs/file_system.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

// Whether the temporary folder lies on a file system this test may call local: one that is not
// a network share or FUSE, as where the tests run.
bool onLocalDisk(const std::string& path) {
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 && fs.f_type != 0x65735546 /* FUSE */ &&
           fs.f_type != 0x6969 /* NFS */ && fs.f_type != 0xFF534D42 /* CIFS */;
}

TEST(FileSystemKind, TheSystemSaysWhereAFolderLies) {
    TempTree tree;
    tree.dir("t/closed/inner");
    if (!onLocalDisk(tree.path("t"))) {
        GTEST_SKIP() << "the temporary folder lies on a share";
    }
    ASSERT_EQ(::chmod(tree.path("t/closed").c_str(), 0), 0);
    const std::unique_ptr<FileSystem> posix = makePosixFileSystem();
    const QString top = tree.rootText() + QStringLiteral("/t");
    EXPECT_EQ(posix->kindOf(makeTopSearchPath(top, QStringLiteral("*"))),
              FileSystemKind::LocalDisk);
    const int fd = ::open(tree.path("t").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Below an open directory, one whose mode lets nobody but root read it.
    EXPECT_EQ(posix->kindOf(makeSubSearchPath(top + u'/', QStringLiteral("*"), fd, "closed")),
              FileSystemKind::LocalDisk);
    EXPECT_EQ(posix->kindOf(makeSubSearchPath(top + u'/', QStringLiteral("*"), fd, "missing")),
              FileSystemKind::Unknown);
    ::close(fd);
    ASSERT_EQ(::chmod(tree.path("t/closed").c_str(), 0755), 0);
    EXPECT_EQ(posix->kindOf(makeTopSearchPath(tree.rootText() + QStringLiteral("/nowhere/x"),
                                              QStringLiteral("*"))),
              FileSystemKind::Unknown);
}

}  // namespace
}  // namespace ostrivel::testing
