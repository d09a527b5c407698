// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/gui_application.h"

#include <QGuiApplication>

namespace ostrivel::testing {

void ensureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Run straight from a shell, the tests still need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "ostrivel_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // NOLINT: lives as long as the process
    }
}

}  // namespace ostrivel::testing
