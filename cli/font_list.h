// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace ostrivel::cli {

// The installed font families as fontconfig lists them, each once by its plain name: the names
// Qt's font database gives on this platform, read without Qt's GUI application, which the
// command line does without.
QStringList fontconfigFamilies();

}  // namespace ostrivel::cli
