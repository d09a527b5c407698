// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <memory>

#include "print/file/kept_attributes.h"

namespace ostrivel {

// The regular file that a finished job's file is to take the place of, held open from when the
// job opens. What the new file keeps is read from it, never from whatever a link put at its name
// leads to, and the new file takes its place only while the name still leads to it: a link or
// another file swapped in during the run is then left as it is, and the run fails saying so.
class ReplacedFile {
  public:
    // The file at `path` as it is now, no link followed. Null with `error` set (an errno value)
    // when it cannot be opened; a link there gives ELOOP.
    static std::unique_ptr<ReplacedFile> open(const QByteArray& path, int& error);
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // The file's type, links, owner and mode when it was opened.
    const struct stat& info() const { return info_; }
    // What the file has now (owner, mode, extended attributes), read through its descriptor.
    KeptAttributes attributes() const;
    // Empty while `path` names the file; else why the new file cannot take its place there.
    QString changedAt(const QByteArray& path) const;

  private:
    ReplacedFile(int fd, const struct stat& info) : fd_(fd), info_(info) {}

    int fd_;
    struct stat info_;
};

}  // namespace ostrivel
