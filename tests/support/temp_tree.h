// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QDateTime>
#include <QString>
#include <string>

namespace ostrivel::testing {

// A fresh directory tree for one test, removed with everything in it when the object goes.
// Relative paths are raw bytes, so names that are not UTF-8 can be made as they are.
class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The tree's root as an absolute path, without a trailing "/".
    const std::string& root() const { return root_; }
    QString rootText() const { return QString::fromStdString(root_); }
    std::string path(const std::string& relative) const { return root_ + '/' + relative; }

    // A directory, with its parents.
    void dir(const std::string& relative, mode_t mode = 0755);
    // A regular file of `size` bytes (sparse), last written at `mtime` (local time) when valid.
    void file(const std::string& relative, qint64 size = 0, const QDateTime& mtime = {},
              mode_t mode = 0644);
    void symlink(const std::string& target, const std::string& relative);
    void fifo(const std::string& relative);
    void setTime(const std::string& relative, const QDateTime& mtime);
    void remove(const std::string& relative);

  private:
    std::string root_;
};

}  // namespace ostrivel::testing
