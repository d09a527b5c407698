// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/private_qt_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace ostrivel {

namespace {

void keepUserSettingsIn(const QString& folder) {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
    }
}

}  // namespace

PrivateQtSettings::PrivateQtSettings()
    : folder_(QDir(QDir::tempPath()).filePath(QStringLiteral("ostrivel-qt-settings-XXXXXX"))) {
    // Without a folder of its own (a full or read-only temporary folder), the settings go to a
    // place that cannot be written: the dialogs then remember nothing at all, which is no worse.
    keepUserSettingsIn(folder_.isValid() ? folder_.path()
                                         : QStringLiteral("/proc/self/no-qt-settings"));
}

// Where Qt keeps them by default: the XDG configuration folder.
PrivateQtSettings::~PrivateQtSettings() {
    keepUserSettingsIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace ostrivel
