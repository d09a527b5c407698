// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "window/main_window.h"

class QApplication;

namespace ostrivel {

class AboutBox;

// The program's two windows, created in the start-up's order: the main window first, then the
// hidden About box.
struct ProgramWindows {
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<AboutBox> aboutBox;
    ProgramWindows();
    ProgramWindows(ProgramWindows&&) noexcept = default;
    ~ProgramWindows();
};

// Turns off glibc's fast bins, before anything is allocated: a list of a million names freed
// leaves a million small chunks in them, and the next large allocation of the window's thread
// then stops to consolidate them all, for a sixth of a second.
void tuneAllocatorForBigLists();

// Gives the application its name, display name and version, which --help and --version print.
void nameApplication();

// Names the application, gives it its icon and leaves closing to the main window.
void configureApplication(QApplication& app);

// Whether the arguments ask for --help or --version (or a short form), which need no display:
// main() then answers them from a core application, where a GUI one would abort without one.
bool asksOnlyForText(int argc, const char* const argv[]);

// Answers --help or --version in the user's language, from the core application that exists.
int answerTextOptions(const QString& dataDirectory);

// The services of the real program: tool tip timing 200 / 32000 ms and the help file
// "ostrivel.html", looked for beside the program and then in `dataDirectory`.
WindowServices programServices(const QString& dataDirectory);

// Creates the main window (which fills its font list) and then the About box, hidden.
ProgramWindows createWindows(WindowServices services);

// What the command line asks of the window: `ostrivel [DIR]`.
struct CommandLine {
    QString directory;  // empty without DIR
    QString error;      // why the arguments cannot be taken; the program ends with code 2
};
// Reads the arguments after Qt has taken its own; --help and --version print and end the
// program.
CommandLine parseCommandLine(const QStringList& arguments);

// The whole start-up: configure, read the command line, create both windows, show the main one,
// run the message loop. Returns the exit code: 0 after File, Exit or closing the main window, 1
// when a print run during which that was asked failed.
int runProgram(QApplication& app, const QString& dataDirectory);

}  // namespace ostrivel
