// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/window_print_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTimer>
#include <chrono>
#include <functional>

#include "window/printing/off_thread_call.h"
#include "window/printing/print_server_check.h"
#include "window/printing/window_print_job.h"

namespace ostrivel {

namespace {

// How long the print server may take to say whether it has printers, before the dialog.
constexpr std::chrono::seconds kPrintersBound(3);

// The dialog's own controls, by the names Qt's dialog gives them; a control a future Qt renames
// is simply left as Qt made it.
template <typename Control>
Control* part(QPrintDialog& dialog, const char* name) {
    return dialog.findChild<Control*>(QString::fromLatin1(name));
}

// Qt's dialog lists its file printer, "Print to File (PDF)", last, after the system's printers.
bool fileChosen(const QComboBox& printers) {
    return printers.count() > 0 && printers.currentIndex() == printers.count() - 1;
}

// A PDF file is written once, in page order, on one side of its sheets: copies, collation,
// reverse order and two-sided printing mean nothing to it, so they are not offered for it.
void offerJobOptions(QPrintDialog& dialog, bool offered) {
    if (auto* copies = part<QSpinBox>(dialog, "copies")) {
        if (!offered) {
            copies->setValue(1);
        }
        copies->setEnabled(offered);
    }
    for (const char* name : {"collate", "reverse"}) {
        if (auto* box = part<QAbstractButton>(dialog, name)) {
            if (!offered) {
                box->setChecked(false);
            }
            box->setEnabled(offered);
        }
    }
    if (!offered) {
        if (auto* oneSided = part<QAbstractButton>(dialog, "noDuplex")) {
            oneSided->setChecked(true);
        }
    }
    if (auto* duplex = part<QGroupBox>(dialog, "duplex")) {
        duplex->setEnabled(offered);
    }
}

// Runs `action` each time `watched` is shown: the dialog fills its controls from the printer as
// it is shown, after anything done before.
class OnShow : public QObject {
  public:
    OnShow(QObject* watched, std::function<void()> action)
        : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

// The listing is always printed whole, one page to a side: the page range, the odd or even pages
// and several pages to a sheet, which Qt's dialog offers for CUPS queues whatever its options
// say, are not honoured by the job, so they are not offered.
void offerWholeListingsOnly(QPrintDialog& dialog) {
    if (auto* all = part<QAbstractButton>(dialog, "printAll")) {
        all->setChecked(true);
    }
    if (auto* range = part<QWidget>(dialog, "gbPrintRange")) {
        range->hide();
    }
    if (auto* pageSet = part<QComboBox>(dialog, "pageSetCombo")) {
        pageSet->setCurrentIndex(0);
        pageSet->hide();
    }
    if (auto* label = part<QWidget>(dialog, "pageSetLabel")) {
        label->hide();
    }
    if (auto* perSheet = part<QComboBox>(dialog, "pagesPerSheetCombo")) {
        perSheet->setCurrentIndex(0);
    }
    if (auto* perSheet = part<QWidget>(dialog, "pagesPerSheetButtonGroup")) {
        perSheet->hide();
    }
}

// The printer's properties dialog is made when it is first asked for, inside the print dialog:
// each window shown inside it, and the pages-per-sheet group each time it shows, is checked.
class OnInnerWindowShown : public QObject {
  public:
    OnInnerWindowShown(QWidget* dialog, std::function<void()> action)
        : QObject(dialog), dialog_(dialog), action_(std::move(action)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget != dialog_ && inside(widget) &&
                (widget->isWindow() || widget->objectName() == u"pagesPerSheetButtonGroup")) {
                // The properties dialog sets up its controls as it shows: after that.
                QTimer::singleShot(0, this, action_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Below the dialog, across the windows between (isAncestorOf stops at a window).
    bool inside(const QWidget* widget) const {
        for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
            if (up == dialog_) {
                return true;
            }
        }
        return false;
    }

    QWidget* dialog_;
    std::function<void()> action_;
};

}  // namespace

void limitToWholeListings(QPrintDialog& dialog) {
    const auto limit = [&dialog] { offerWholeListingsOnly(dialog); };
    new OnShow(&dialog, limit);
    new OnInnerWindowShown(&dialog, limit);
    if (auto* printers = part<QComboBox>(dialog, "printers")) {
        QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, limit);
    }
    limit();
}

void limitOptionsToTheDestination(QPrintDialog& dialog) {
    auto* printers = part<QComboBox>(dialog, "printers");
    if (printers == nullptr) {
        return;
    }
    const auto follow = [&dialog, printers] { offerJobOptions(dialog, !fileChosen(*printers)); };
    QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog, follow);
    // The file printer joins the list when the dialog is shown.
    QObject::connect(printers->model(), &QAbstractItemModel::rowsInserted, &dialog, follow);
    new OnShow(&dialog, follow);
    follow();
}

void sayWhyOnlyPrintToFile(QPrintDialog& dialog, const QString& reason) {
    auto* column = qobject_cast<QBoxLayout*>(dialog.layout());
    if (reason.isEmpty() || column == nullptr) {
        return;
    }
    auto* note = new QLabel(reason, &dialog);
    note->setObjectName(QStringLiteral("onlyPrintToFileNote"));
    note->setWordWrap(true);
    column->insertWidget(0, note);
}

bool runSystemPrintDialog(QPrinter& printer, QWidget* parent) {
    // Asked before the dialog asks the same server; the window answers meanwhile.
    QString onlyFile;
    callOffThread([&] { onlyFile = whyOnlyPrintToFile(kPrintersBound); });
    QPrintDialog dialog(&printer, parent);
    // No page range, selection or current page: the listing is always printed whole.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    limitOptionsToTheDestination(dialog);
    limitToWholeListings(dialog);
    sayWhyOnlyPrintToFile(dialog, onlyFile);
    return dialog.exec() == QDialog::Accepted;
}

bool WindowPrintDialog::execute() {
    if (!runner_(printer_, parent_)) {
        return false;
    }
    job_.takeChosenSettings(printer_);
    return true;
}

}  // namespace ostrivel
