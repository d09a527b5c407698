// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <array>

namespace ostrivel {

namespace {

// Keeps one inotify watch on a folder and turns its events into changed(). watch() leaves the
// folder in wanted_ under the mutex and wakes the worker, which swaps the kernel watch in run();
// readEvents() empties the descriptor when the notifier fires. A request the worker has not yet
// taken is replaced by the next one.
constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                              IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatch::FolderWatch(QObject* parent)
    : QObject(parent), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) {
        return;  // no inotify: the lists are still fresh on F5
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
    worker_ = std::thread([this] { run(); });
}

FolderWatch::~FolderWatch() {
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        // The worker may still be using the descriptor, so it is closed only after the join.
        worker_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FolderWatch::watch(const QString& folder) {
    if (folder == folder_ || fd_ < 0) {
        return;
    }
    folder_ = folder;
    {
        const std::lock_guard lock(mutex_);
        wanted_ = QFile::encodeName(folder);
    }
    wake_.notify_one();
}

void FolderWatch::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || wanted_.has_value(); });
        if (stopping_) {
            return;
        }
        const QByteArray folder = *std::exchange(wanted_, std::nullopt);
        const int before = current_;
        // Unlocked for the slow kernel calls, or watch() would block the GUI thread on the mutex.
        lock.unlock();
        if (before >= 0) {
            ::inotify_rm_watch(fd_, before);
        }
        const int added =
            folder.isEmpty() ? -1 : ::inotify_add_watch(fd_, folder.constData(), kChanges);
        lock.lock();
        current_ = added;
    }
}

// Events of a watch that was replaced meanwhile still count: they tell of the folder just left,
// and the lists read their folder again in any case.
void FolderWatch::readEvents() {
    std::array<char, 16384> buffer{};
    bool any = false;
    for (;;) {
        // The descriptor is non-blocking, so an empty queue ends the loop with -1.
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        ssize_t at = 0;
        while (at < got) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            // The kernel sends IN_IGNORED when a watch is removed, also by run() itself, so it is
            // no change in the folder.
            if ((event->mask & IN_IGNORED) == 0) {
                any = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (any) {
        emit changed();
    }
}

}  // namespace ostrivel
