// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/data_directory.h"
#include "main/startup.h"

// Tunes the allocator before Qt starts; the data folder lookup needs the application object.
int main(int argc, char* argv[]) {
    ostrivel::tuneAllocatorForBigLists();
    QApplication app(argc, argv);
    return ostrivel::runProgram(app, ostrivel::installedDataDirectory());
}
