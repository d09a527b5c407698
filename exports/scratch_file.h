// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

namespace ostrivel {

// A file for the program's own use while a run goes on, in the temporary folder, that never has
// a name where the file system allows it (O_TMPFILE), and otherwise loses its name at once, so
// it shows in no listing and goes with the process however that ends.
class ScratchFile {
  public:
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // False with `error` set (the system's reason) when no such file can be made.
    bool create(QString& error);
    QFile& file() { return file_; }

  private:
    QFile file_;
};

}  // namespace ostrivel
