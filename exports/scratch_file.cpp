// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>

#include "engine/common/errors.h"

namespace ostrivel {

// Makes an unnamed read-write file in the temporary folder, by O_TMPFILE or, where that fails, as
// a named file unlinked at once. The QFile takes the descriptor over and closes it.
bool ScratchFile::create(QString& error) {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray name = folder + "/.ostrivel-XXXXXX";
        // mkostemp writes the name it chose over the X's, so `name` has to be a writable buffer;
        // unlink then reads it.
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) {
            ::unlink(name.constData());
        }
    }
    if (fd < 0) {
        error = errnoText(errno);
        return false;
    }
    if (!file_.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        error = file_.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace ostrivel
