// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

namespace ostrivel {

// The program keeps no state between its runs, but Qt's own dialogs do: a file dialog writes its
// last folder, its history and its view into QtProject.conf in the user's configuration folder
// when it closes, whether it is Qt's or the desktop's, and no option turns that off. While this
// lives, every user-scope QSettings of the process, Qt's among them, is kept in a temporary
// folder of its own instead, so the dialogs remember within a run and nothing outlives it. Made
// before the first dialog; the folder goes, and the user's folder is the place again, when it
// does.
class PrivateQtSettings {
  public:
    PrivateQtSettings();
    ~PrivateQtSettings();
    PrivateQtSettings(const PrivateQtSettings&) = delete;
    PrivateQtSettings& operator=(const PrivateQtSettings&) = delete;

  private:
    QTemporaryDir folder_;
};

}  // namespace ostrivel
