// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

class QPrintDialog;
class QPrinter;
class QString;
class QWidget;

namespace ostrivel {

class WindowPrintJob;

// Runs the print dialog on the program's printer; true when the user confirms.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

// The system's print dialog, offering every printer and Print to File.
bool runSystemPrintDialog(QPrinter& printer, QWidget* parent);

// Makes `dialog` offer copies, collation, reverse order and two-sided printing only while a
// printer queue is chosen, not for Print to File, whose PDF cannot honour them.
void limitOptionsToTheDestination(QPrintDialog& dialog);

// Makes `dialog` offer no page range, no odd or even pages and one page per sheet only: the
// listing is printed whole, and the job could not honour them.
void limitToWholeListings(QPrintDialog& dialog);

// Shows `reason`, why no printer is offered, as a line at the top of `dialog`; nothing when empty.
void sayWhyOnlyPrintToFile(QPrintDialog& dialog, const QString& reason);

// The print dialog of the Print command: on a confirm the printer's new settings become the
// next job's.
class WindowPrintDialog {
  public:
    WindowPrintDialog(PrintDialogRunner runner, QPrinter& printer, WindowPrintJob& job,
                      QWidget* parent)
        : runner_(std::move(runner)), printer_(printer), job_(job), parent_(parent) {}

    // True when the user confirms.
    bool execute();

  private:
    PrintDialogRunner runner_;
    QPrinter& printer_;
    WindowPrintJob& job_;
    QWidget* parent_;
};

}  // namespace ostrivel
