// SPDX-License-Identifier: GPL-3.0-or-later
// Directory reads on a share, made in reader processes of their own. The reader is forked from
// the run's process, which has other threads, and is never exec'd: it makes only system calls,
// with buffers on its own stack, and takes no lock another thread may have held at the fork.
// Requests and answers go over a socket pair, one message each; a descriptor rides along where
// a call needs one (the directory the reader is to read) or gives one (a directory it opened).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/fs/directory_calls.h"

namespace ostrivel {

namespace {

enum class Op : std::uint32_t { OpenDirectory = 1, ReadEntries, Status, FileSystemType, ReadLink };

constexpr std::size_t kLongestName = 4096;                 // PATH_MAX with its NUL
constexpr std::size_t kMostRead = std::size_t{64} * 1024;  // more than a read block
// Readers left behind, not yet ended, before a share counts as not answering at all: each holds
// a process until its wait ends.
constexpr std::size_t kMostAbandoned = 64;
// How often a wait looks at the cancel: well inside the half second a cancel may take.
constexpr std::chrono::milliseconds kWaitSlice(40);
// Readers made ready at the start of a run, at most.
constexpr int kMostPrepared = 32;
// The reader's descriptor for its socket: its only one between calls.
constexpr int kReaderSocket = 3;

struct Request {
    Op op = Op::OpenDirectory;
    std::int32_t flags = 0;
    std::uint32_t mask = 0;
    std::uint32_t size = 0;  // bytes to read
    // No descriptor comes with the request: the call is relative to the working directory.
    std::int32_t atWorkingDirectory = 0;
    char name[kLongestName] = {};  // sent up to its NUL
};

struct Reply {
    std::int32_t error = 0;
    std::int64_t value = 0;  // bytes read (entries or a link's text), or the file system type
    struct statx status {};
};
// The entries or the link's text read follow the reply.

// One message, with `fd` riding along where it is not negative.
bool sendMessage(int socket, iovec* parts, int count, int fd) {
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<std::size_t>(count);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    }
    ssize_t sent = 0;
    do {
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent >= 0;
}

// One message; a descriptor that came with it in `fd`, else -1. The bytes received, 0 when the
// other end is gone, or -1.
ssize_t receiveMessage(int socket, iovec* parts, int count, int& fd) {
    fd = -1;
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<std::size_t>(count);
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = 0;
    do {
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) {
                std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
            }
        }
    }
    return got;
}

// --- The reader process -------------------------------------------------------------------

// What one request asks, answered into `reply` and `entries`; a descriptor to hand back in
// `opened`.
std::size_t answer(const Request& request, int passed, Reply& reply, char* entries, int& opened) {
    const int base = request.atWorkingDirectory != 0 ? AT_FDCWD : passed;
    reply = Reply();
    switch (request.op) {
        case Op::OpenDirectory:
            opened = ::openat(base, request.name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            reply.error = opened < 0 ? errno : 0;
            return 0;
        case Op::ReadEntries: {
            const ssize_t got =
                ::getdents64(base, entries, std::min<std::size_t>(request.size, kMostRead));
            reply.error = got < 0 ? errno : 0;
            reply.value = std::max<ssize_t>(got, 0);
            return static_cast<std::size_t>(reply.value);
        }
        case Op::Status:
            reply.error =
                ::statx(base, request.name, request.flags, request.mask, &reply.status) == 0
                    ? 0
                    : errno;
            return 0;
        case Op::ReadLink: {
            // One byte more than a link holds tells a text that was cut off.
            const ssize_t got = ::readlinkat(base, request.name, entries, kLongestLink + 1);
            reply.error = got < 0 ? errno : 0;
            reply.value = std::max<ssize_t>(got, 0);
            return static_cast<std::size_t>(reply.value);
        }
        case Op::FileSystemType: {
            struct statfs fs {};
            reply.error = ::fstatfs(base, &fs) == 0 ? 0 : errno;
            reply.value = static_cast<std::int64_t>(fs.f_type);
            return 0;
        }
    }
    reply.error = EINVAL;
    return 0;
}

// Closes every descriptor but the socket, which becomes kReaderSocket: the reader must keep
// neither the terminal nor a pipe that a reader of the run's output waits on.
void keepOnlySocket(int socket) {
    if (socket != kReaderSocket) {
        ::dup2(socket, kReaderSocket);
    }
    for (int fd = 0; fd < kReaderSocket; ++fd) {
        ::close(fd);
    }
    if (::close_range(kReaderSocket + 1, ~0U, 0) != 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const auto last = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 16));
        for (int fd = kReaderSocket + 1; fd < last; ++fd) {
            ::close(fd);
        }
    }
}

[[noreturn]] void serve(int socket) {
    keepOnlySocket(socket);
    // A session of its own: no terminal, and none of the terminal's signals.
    ::setsid();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &standard, nullptr);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_NAME, "ostrivel-reader", 0, 0, 0);
    Request request;
    Reply reply;
    alignas(8) char entries[kMostRead];
    for (;;) {
        iovec in{&request, sizeof request};
        int passed = -1;
        const ssize_t got = receiveMessage(kReaderSocket, &in, 1, passed);
        if (got < static_cast<ssize_t>(offsetof(Request, name))) {
            ::_exit(0);  // the run has gone, or left this reader
        }
        request.name[std::min(static_cast<std::size_t>(got) - offsetof(Request, name),
                              kLongestName - 1)] = '\0';
        int opened = -1;
        const std::size_t read = answer(request, passed, reply, entries, opened);
        iovec out[2] = {{&reply, sizeof reply}, {entries, read}};
        const bool sent = sendMessage(kReaderSocket, out, 2, opened);
        if (passed >= 0) {
            ::close(passed);
        }
        if (opened >= 0) {
            ::close(opened);
        }
        if (!sent) {
            ::_exit(0);
        }
    }
}

// --- The run's side -----------------------------------------------------------------------

struct Reader {
    pid_t pid = -1;
    int socket = -1;
};

class ReaderProcessCalls final : public DirectoryCalls {
  public:
    explicit ReaderProcessCalls(AnswerBound bound) : bound_(std::move(bound)) {}
    ~ReaderProcessCalls() override;
    ReaderProcessCalls(const ReaderProcessCalls&) = delete;
    ReaderProcessCalls& operator=(const ReaderProcessCalls&) = delete;

    int openDirectory(int base, const char* path, int& fd) override {
        Request request;
        request.op = Op::OpenDirectory;
        Reply reply;
        fd = -1;
        return call(request, path, base, reply, {nullptr, 0}, &fd);
    }
    int readEntries(int fd, char* buffer, std::size_t size, std::size_t& got) override {
        Request request;
        request.op = Op::ReadEntries;
        request.size = static_cast<std::uint32_t>(std::min(size, kMostRead));
        Reply reply;
        got = 0;
        const int error = call(request, "", fd, reply, {buffer, request.size}, nullptr);
        if (error == 0) {
            got = static_cast<std::size_t>(reply.value);
        }
        return error;
    }
    int status(int dirFd, const char* name, int flags, unsigned mask, struct statx& out) override {
        Request request;
        request.op = Op::Status;
        request.flags = flags;
        request.mask = mask;
        Reply reply;
        const int error = call(request, name, dirFd, reply, {nullptr, 0}, nullptr);
        if (error == 0) {
            out = reply.status;
        }
        return error;
    }
    int readLink(int dirFd, const char* name, QByteArray& target) override {
        Request request;
        request.op = Op::ReadLink;
        Reply reply;
        char bytes[kLongestLink + 1];
        const int error = call(request, name, dirFd, reply, {bytes, sizeof bytes}, nullptr);
        if (error != 0) {
            return error;
        }
        if (static_cast<std::size_t>(reply.value) > kLongestLink) {
            return ENAMETOOLONG;
        }
        target = QByteArray(bytes, static_cast<qsizetype>(reply.value));
        return 0;
    }
    int fileSystemType(int fd, long& type) override {
        Request request;
        request.op = Op::FileSystemType;
        Reply reply;
        const int error = call(request, "", fd, reply, {nullptr, 0}, nullptr);
        if (error == 0) {
            type = static_cast<long>(reply.value);
        }
        return error;
    }
    QString reason(int error) const override {
        if (error == kNoAnswer) {
            const auto seconds = (bound_.within.count() + 999) / 1000;
            return QStringLiteral("did not answer within %1 s").arg(seconds);
        }
        return DirectoryCalls::reason(error);
    }
    // The end of a run: the idle readers go too, so that none lingers beside a window between
    // its runs.
    void stopWaits() override {
        stopped_ = true;
        endIdle();
    }
    void resumeWaits() override { stopped_ = false; }
    // Readers forked one after the other at the start of a run, while the run's memory is small
    // and its other threads wait: forked later and one by one, each would have its page tables
    // copied from a bigger process and make the run copy again each page it writes.
    void prepare(int calls) override;

  private:
    int call(Request& request, const char* name, int fd, Reply& reply, iovec entries, int* opened);
    int exchange(const Reader& reader, Request& request, std::size_t length, int fd, Reply& reply,
                 iovec entries, int* opened);
    int await(int socket) const;
    std::optional<Reader> take(int& error);
    std::optional<Reader> spawn(int& error);
    void give(Reader reader);
    void abandon(Reader reader);
    void reapAbandoned();
    void endIdle();

    const AnswerBound bound_;
    std::atomic<bool> stopped_ = false;
    std::mutex m_;
    std::vector<Reader> idle_;
    std::vector<pid_t> abandoned_;
};

ReaderProcessCalls::~ReaderProcessCalls() {
    endIdle();
    // The others end when their waits do; whoever inherits them reaps them then.
    const std::lock_guard lock(m_);
    reapAbandoned();
}

void ReaderProcessCalls::endIdle() {
    std::vector<Reader> idle;
    {
        const std::lock_guard lock(m_);
        idle.swap(idle_);
    }
    for (const Reader& reader : idle) {
        // Waiting for its next request, so it ends at once.
        ::close(reader.socket);
        ::kill(reader.pid, SIGKILL);
        ::waitpid(reader.pid, nullptr, 0);
    }
}

int ReaderProcessCalls::call(Request& request, const char* name, int fd, Reply& reply,
                             iovec entries, int* opened) {
    const std::size_t length = std::strlen(name);
    if (length >= kLongestName) {
        return ENAMETOOLONG;
    }
    std::memcpy(request.name, name, length + 1);
    request.atWorkingDirectory = fd == AT_FDCWD ? 1 : 0;
    if (stopped_) {
        return kWaitStopped;
    }
    int error = 0;
    std::optional<Reader> reader = take(error);
    if (!reader) {
        return error;
    }
    error = exchange(*reader, request, offsetof(Request, name) + length + 1,
                     fd == AT_FDCWD ? -1 : fd, reply, entries, opened);
    if (error == 0) {
        give(*reader);
        return reply.error;
    }
    abandon(*reader);
    return error;
}

// Sends the request and takes its answer; 0, or why there is none (then the reader is to go).
int ReaderProcessCalls::exchange(const Reader& reader, Request& request, std::size_t length, int fd,
                                 Reply& reply, iovec entries, int* opened) {
    iovec out{&request, length};
    if (!sendMessage(reader.socket, &out, 1, fd)) {
        return errno;
    }
    if (const int waited = await(reader.socket); waited != 0) {
        return waited;
    }
    iovec in[2] = {{&reply, sizeof reply}, entries};
    int got = -1;
    const ssize_t received = receiveMessage(reader.socket, in, entries.iov_len > 0 ? 2 : 1, got);
    if (received < static_cast<ssize_t>(sizeof reply)) {
        if (got >= 0) {
            ::close(got);
        }
        return received < 0 ? errno : EIO;  // the reader died
    }
    if (opened != nullptr) {
        *opened = got;
        // A descriptor table that is full drops the descriptor on its way in.
        if (reply.error == 0 && got < 0) {
            reply.error = EMFILE;
        }
    } else if (got >= 0) {
        ::close(got);
    }
    return 0;
}

// 0 once the answer is there; kNoAnswer when the bound has passed first; kWaitStopped when the
// run ends or is cancelled meanwhile.
int ReaderProcessCalls::await(int socket) const {
    const auto deadline = std::chrono::steady_clock::now() + bound_.within;
    for (;;) {
        if (stopped_ || (bound_.giveUp && bound_.giveUp())) {
            return kWaitStopped;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return kNoAnswer;
        }
        pollfd ready{socket, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min(left, kWaitSlice).count()));
        if (polled > 0) {
            return 0;
        }
        if (polled < 0 && errno != EINTR) {
            return errno;
        }
    }
}

std::optional<Reader> ReaderProcessCalls::take(int& error) {
    {
        const std::lock_guard lock(m_);
        if (!idle_.empty()) {
            const Reader reader = idle_.back();
            idle_.pop_back();
            return reader;
        }
        reapAbandoned();
        if (abandoned_.size() >= kMostAbandoned) {
            error = kNoAnswer;  // too many of its readers wait for it still
            return std::nullopt;
        }
    }
    return spawn(error);
}

std::optional<Reader> ReaderProcessCalls::spawn(int& error) {
    int sockets[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        error = errno;
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        serve(sockets[1]);
    }
    ::close(sockets[1]);
    if (pid < 0) {
        error = errno;
        ::close(sockets[0]);
        return std::nullopt;
    }
    return Reader{pid, sockets[0]};
}

void ReaderProcessCalls::prepare(int calls) {
    for (;;) {
        {
            const std::lock_guard lock(m_);
            if (static_cast<int>(idle_.size()) >= std::min(calls, kMostPrepared)) {
                return;
            }
        }
        int error = 0;
        std::optional<Reader> reader = spawn(error);
        if (!reader) {
            return;  // the calls meet the error themselves
        }
        give(*reader);
    }
}

void ReaderProcessCalls::give(Reader reader) {
    const std::lock_guard lock(m_);
    idle_.push_back(reader);
}

// A reader whose answer is not to be waited for: its wait may never end, so it is killed, to end
// once the wait does, and reaped later.
void ReaderProcessCalls::abandon(Reader reader) {
    ::close(reader.socket);
    ::kill(reader.pid, SIGKILL);
    const std::lock_guard lock(m_);
    abandoned_.push_back(reader.pid);
    reapAbandoned();
}

void ReaderProcessCalls::reapAbandoned() {
    std::erase_if(abandoned_, [](pid_t pid) {
        const pid_t reaped = ::waitpid(pid, nullptr, WNOHANG);
        return reaped == pid || (reaped < 0 && errno == ECHILD);
    });
}

}  // namespace

std::shared_ptr<DirectoryCalls> makeReaderProcessCalls(AnswerBound bound) {
    return std::make_shared<ReaderProcessCalls>(std::move(bound));
}

}  // namespace ostrivel
