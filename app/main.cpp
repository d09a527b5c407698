// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/data_directory.h"
#include "window/startup.h"

int main(int argc, char* argv[]) {
    // A QCoreApplication connects to no display, so this branch can run where constructing a
    // QApplication would fail for want of one.
    if (ostrivel::asksOnlyForText(argc, argv)) {
        const QCoreApplication app(argc, argv);
        return ostrivel::answerTextOptions(ostrivel::installedDataDirectory());
    }
    ostrivel::tuneAllocatorForBigLists();
    QApplication app(argc, argv);
    return ostrivel::runProgram(app, ostrivel::installedDataDirectory());
}
