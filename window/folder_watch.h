// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class QSocketNotifier;

namespace ostrivel {

// Watches one folder for entries made, removed or renamed in it, and for the folder itself going,
// through inotify. Adding a watch costs the kernel a walk over every cached entry of the folder
// (a tenth of a second for a million), so watches are added and removed on a thread of its own;
// the events are read on the GUI thread as they come.
class FolderWatch : public QObject {
    Q_OBJECT

  public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches `folder` instead of the one before; an empty name watches nothing.
    void watch(const QString& folder);
    QString folder() const { return folder_; }

  signals:
    // Something changed in the folder watched, or it went.
    void changed();

  private:
    void run();
    void readEvents();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QString folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QByteArray> wanted_;  // the next folder to watch, set by watch()
    int current_ = -1;                  // the watch descriptor now in force
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace ostrivel
