// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace ostrivel::testing {

namespace {

// For calls that return 0 on success and leave their reason in errno.
void check(int result, const std::string& what) {
    if (result != 0) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    }
}

}  // namespace

TempTree::TempTree() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so the pattern must be a
    // writable string, and afterwards it holds the real path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ostrivel-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
}

TempTree::~TempTree() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing; what cannot be deleted stays
    // behind without a word.
    std::filesystem::remove_all(root_, ignored);
}

void TempTree::dir(const std::string& relative, mode_t mode) {
    std::filesystem::create_directories(path(relative));
    // The chmod gives the exact mode whatever the umask, and to the last directory only; parents
    // made on the way keep the default.
    check(::chmod(path(relative).c_str(), mode), "chmod " + relative);
}

void TempTree::file(const std::string& relative, qint64 size, const QDateTime& mtime, mode_t mode) {
    const auto slash = relative.rfind('/');
    if (slash != std::string::npos) {
        std::filesystem::create_directories(path(relative.substr(0, slash)));
    }
    // Opened as 0600 and given its real mode at the end, so a new file can be made even with a
    // mode that denies its owner writing. An existing file is emptied first.
    const int fd = ::open(path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        throw std::runtime_error("create " + relative + ": " + std::strerror(errno));
    }
    const int truncated = ::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
    check(truncated, "truncate " + relative);
    check(::chmod(path(relative).c_str(), mode), "chmod " + relative);
    // The time comes last, because changing the size would set it anew.
    if (mtime.isValid()) {
        setTime(relative, mtime);
    }
}

void TempTree::symlink(const std::string& target, const std::string& relative) {
    // The target is stored as given, not placed under the root, so a relative one is resolved from
    // the link's own folder and may lead nowhere.
    check(::symlink(target.c_str(), path(relative).c_str()), "symlink " + relative);
}

void TempTree::fifo(const std::string& relative) {
    check(::mkfifo(path(relative).c_str(), 0644), "mkfifo " + relative);
}

void TempTree::setTime(const std::string& relative, const QDateTime& mtime) {
    // Access and modification time, both in whole seconds; milliseconds in `mtime` are dropped.
    const timespec times[2] = {{static_cast<time_t>(mtime.toSecsSinceEpoch()), 0},
                               {static_cast<time_t>(mtime.toSecsSinceEpoch()), 0}};
    // Without AT_SYMLINK_NOFOLLOW, dating a link would change the file it points to, or fail where
    // the link is broken.
    check(::utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW),
          "utimensat " + relative);
}

void TempTree::remove(const std::string& relative) {
    // Takes a file or a whole directory; a path that does not exist is no error, and a link is
    // removed without touching its target.
    std::filesystem::remove_all(path(relative));
}

}  // namespace ostrivel::testing
