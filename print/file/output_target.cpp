// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/file/output_target.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

#include "engine/text/path_text.h"
#include "print/common/print_error.h"

namespace ostrivel {

namespace {

using namespace std::chrono_literals;

// How often a wait for a reader or for room in a pipe looks at the cancel check.
constexpr auto kPollInterval = 250ms;
// As many links as the kernel follows before it says ELOOP.
constexpr int kMaxLinks = 40;

[[noreturn]] void refuseName(const QString& fileName, int error) {
    throw PrintError(QCoreApplication::translate("ostrivel::OutputTarget", "cannot write '%1'")
                         .arg(displayPath(fileName)),
                     errnoText(error));
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return ".";
    }
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray absolute(const QByteArray& path) {
    if (path.startsWith('/')) {
        return path;
    }
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    return cwd ? QByteArray(cwd.get()) + '/' + path : path;
}

// The name at the end of a chain of links that ends nowhere (or at once, with no link): the name
// that the new file gets.
QByteArray endOfDanglingChain(const QString& fileName, QByteArray path) {
    for (int link = 0; link <= kMaxLinks; ++link) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0) {
            refuseName(fileName, errno);
        }
        const QByteArray next(target, length);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    refuseName(fileName, ELOOP);
}

// The longest name that the folder's file system takes.
long nameLimit(const QByteArray& folder) {
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

QByteArray lastName(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// A new file's name must fit its folder: found now, not once the whole listing is made.
void refuseNameTooLong(const QString& fileName, const QByteArray& path) {
    const QByteArray folder = folderOf(path);
    if (lastName(path).size() > nameLimit(folder)) {
        refuseName(fileName, ENAMETOOLONG);
    }
}

// Whether a new file can take the place of `file` in its folder: the folder must be writable,
// and a sticky folder lets only the file's owner, the folder's owner or root rename over it.
bool folderTakesNewFile(const QByteArray& path, const struct stat& file) {
    const QByteArray folder = folderOf(path);
    struct stat info {};
    if (::access(folder.constData(), W_OK | X_OK) != 0 || ::stat(folder.constData(), &info) != 0) {
        return false;
    }
    const uid_t user = ::geteuid();
    return (info.st_mode & S_ISVTX) == 0 || user == 0 || user == file.st_uid || user == info.st_uid;
}

QByteArray realPath(const QString& fileName, const QByteArray& path) {
    std::unique_ptr<char, void (*)(void*)> real(::realpath(path.constData(), nullptr), std::free);
    if (!real) {
        refuseName(fileName, errno);
    }
    return QByteArray(real.get());
}

// The file to be replaced, held from now on; it must be the one just looked at, the name's
// links resolved, not one swapped in since.
std::unique_ptr<ReplacedFile> holdReplaced(const QString& fileName, const QByteArray& real,
                                           const struct stat& seen) {
    int error = 0;
    std::unique_ptr<ReplacedFile> held = ReplacedFile::open(real, error);
    if (!held) {
        refuseName(fileName, error);
    }
    if (held->info().st_dev != seen.st_dev || held->info().st_ino != seen.st_ino) {
        throw PrintError(QCoreApplication::translate("ostrivel::OutputTarget", "cannot write '%1'")
                             .arg(displayPath(fileName)),
                         QCoreApplication::translate("ostrivel::OutputTarget",
                                                     "it changed while it was being looked at"));
    }
    return held;
}

// A file descriptor closed with its owner.
class UniqueFd {
  public:
    explicit UniqueFd(int fd, bool owned = true) : fd_(fd), owned_(owned) {}
    ~UniqueFd() {
        if (owned_ && fd_ >= 0) {
            ::close(fd_);
        }
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    // Closes now; the error of close() itself is the last word on a regular file's data.
    int close() {
        const int result = owned_ && fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
    bool owned_;
};

// Sleeps a poll interval unless the user cancels first.
void pauseOrCancel(const HandOverControl& control) {
    if (control.isCancelled()) {
        throw PrintCanceled();
    }
    std::this_thread::sleep_for(kPollInterval);
    if (control.isCancelled()) {
        throw PrintCanceled();
    }
}

// A FIFO opens for writing only once a reader has it open; until then the wait can be cancelled.
int openFifo(const QByteArray& path, const HandOverControl& control) {
    for (;;) {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO) {
            return -1;
        }
        pauseOrCancel(control);
    }
}

int connectSocket(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int openTarget(const QByteArray& path, const HandOverControl& control) {
    struct stat info {};
    if (::stat(path.constData(), &info) == 0) {
        if (S_ISFIFO(info.st_mode)) {
            return openFifo(path, control);
        }
        if (S_ISSOCK(info.st_mode)) {
            return connectSocket(path);
        }
    }
    return ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

// Waits until `fd` takes data, so that a reader that stops reading cannot hold the run forever.
void waitWritable(int fd, const HandOverControl& control) {
    pollfd watch{fd, POLLOUT, 0};
    for (;;) {
        if (control.isCancelled()) {
            throw PrintCanceled();
        }
        const int ready = ::poll(&watch, 1, static_cast<int>(kPollInterval.count()));
        if (ready != 0 && !(ready < 0 && errno == EINTR)) {
            return;  // writable, or an error that the write will report
        }
    }
}

}  // namespace

OutputTarget::OutputTarget(Kind kind, QString path, QString givenName,
                           std::unique_ptr<ReplacedFile> replaced)
    : kind_(kind),
      path_(std::move(path)),
      givenName_(std::move(givenName)),
      replaced_(std::move(replaced)) {}

OutputTarget OutputTarget::find(const QString& fileName) {
    if (fileName.isEmpty()) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::OutputTarget", "no output file name was given"),
            {});
    }
    if (fileName == QLatin1String("-")) {
        return {Kind::StandardOutput, fileName,
                QCoreApplication::translate("ostrivel::OutputTarget", "standard output")};
    }
    const QByteArray path = bytesFromPath(fileName);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        if (errno != ENOENT) {
            refuseName(fileName, errno);
        }
        const QByteArray created = absolute(endOfDanglingChain(fileName, path));
        refuseNameTooLong(fileName, created);
        return {Kind::NewFile, pathFromBytes(created), fileName};
    }
    if (S_ISDIR(info.st_mode)) {
        refuseName(fileName, EISDIR);
    }
    if (::access(path.constData(), W_OK) != 0) {
        refuseName(fileName, errno);
    }
    if (S_ISREG(info.st_mode) && info.st_nlink == 1) {
        const QByteArray real = realPath(fileName, path);
        if (folderTakesNewFile(real, info)) {
            return {Kind::ReplacedFile, pathFromBytes(real), fileName,
                    holdReplaced(fileName, real, info)};
        }
    }
    return {Kind::InPlace, fileName, fileName};
}

QString OutputTarget::folder() const {
    return pathFromBytes(folderOf(bytesFromPath(path_)));
}

QString OutputTarget::temporaryPrefix(int suffixBytes) const {
    const QByteArray path = bytesFromPath(path_);
    QByteArray prefix = '.' + lastName(path) + '.';
    const long room = nameLimit(folderOf(path)) - suffixBytes;
    if (prefix.size() > room) {
        // Cut within the name, keeping the dot that ends the prefix.
        prefix = prefix.left(std::max<long>(room - 1, 1)) + '.';
    }
    return pathFromBytes(prefix);
}

void OutputTarget::writeInPlace(QFile& pdf, const HandOverControl& control) const {
    if (!pdf.seek(0)) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::OutputTarget", "Cannot read the print job"),
            pdf.errorString());
    }
    if (control.isCancelled()) {
        throw PrintCanceled();
    }
    const bool toStandardOutput = kind_ == Kind::StandardOutput;
    UniqueFd out(toStandardOutput ? STDOUT_FILENO : openTarget(bytesFromPath(path_), control),
                 !toStandardOutput);
    if (out.get() < 0) {
        fail(errno);
    }
    struct stat info {};
    const bool regular = ::fstat(out.get(), &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        copyTo(out.get(), pdf, &control);
        return;
    }
    const qint64 size = pdf.size();
    // A linked file is written over: reserve its room first, so a full disk fails before any of
    // the old listing is lost. Not every file system can (EOPNOTSUPP); it is then written as is.
    if (!toStandardOutput &&
        ::fallocate(out.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        fail(errno);
    }
    // From here on the old content is being lost: a cancel would leave a mix of both.
    copyTo(out.get(), pdf, nullptr);
    if (!toStandardOutput && (::ftruncate(out.get(), static_cast<off_t>(size)) != 0 ||
                              ::fsync(out.get()) != 0 || out.close() != 0)) {
        fail(errno);
    }
}

void OutputTarget::fail(int error) const {
    if (error == EPIPE) {
        throw ReaderGone(givenName_);
    }
    throw PrintError(QCoreApplication::translate("ostrivel::OutputTarget", "Cannot write '%1'")
                         .arg(displayPath(givenName_)),
                     errnoText(error));
}

// Copies all of `pdf` to `fd`; with a control, each wait for room can be cancelled.
void OutputTarget::copyTo(int fd, QFile& pdf, const HandOverControl* control) const {
    // PIPE_BUF bytes at a time where a reader must keep up: a pipe that polls writable takes
    // that much without blocking. A regular file takes larger pieces.
    char buffer[65536];
    const qint64 piece = control != nullptr ? qint64{PIPE_BUF} : qint64{sizeof buffer};
    for (;;) {
        const qint64 got = pdf.read(buffer, piece);
        if (got < 0) {
            throw PrintError(
                QCoreApplication::translate("ostrivel::OutputTarget", "Cannot read the print job"),
                pdf.errorString());
        }
        if (got == 0) {
            return;
        }
        for (qint64 done = 0; done < got;) {
            if (control != nullptr) {
                waitWritable(fd, *control);
            }
            const ssize_t written = ::write(fd, buffer + done, static_cast<size_t>(got - done));
            if (written < 0 && errno != EINTR && errno != EAGAIN) {
                fail(errno);
            }
            done += written > 0 ? written : 0;
        }
    }
}

}  // namespace ostrivel
