// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/data_directory.h"
#include "main/startup.h"

int main(int argc, char* argv[]) {
    if (ostrivel::asksOnlyForText(argc, argv)) {
        const QCoreApplication app(argc, argv);
        ostrivel::nameApplication();
        ostrivel::parseCommandLine(QCoreApplication::arguments());  // prints and exits
        return 0;
    }
    ostrivel::tuneAllocatorForBigLists();
    QApplication app(argc, argv);
    return ostrivel::runProgram(app, ostrivel::installedDataDirectory());
}
