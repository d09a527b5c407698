#include "main/window_print_dialog.h"

#include <QPrintDialog>

#include "main/window_print_job.h"

namespace ostrivel {

bool runSystemPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // No page range, selection or current page: the listing is always printed whole.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPrintDialog::execute() {
    if (!runner_(printer_, parent_)) {
        return false;
    }
    job_.takeSettings(printer_);
    return true;
}

}  // namespace ostrivel
