// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace ostrivel {

// The installed data folder (the help), found from the program's own folder: the build gives the
// path from the installed bin folder to it, so a package under /usr and an install under
// /usr/local both find their own. Call it once the application object exists.
inline QString installedDataDirectory() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(OSTRIVEL_DATADIR_FROM_BINDIR)));
}

}  // namespace ostrivel
