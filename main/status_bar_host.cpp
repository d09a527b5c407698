#include "main/status_bar_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "engine/locale_separators.h"
#include "widgets/message_boxes.h"
#include "widgets/status_panels.h"

namespace ostrivel {

StatusBarHost::StatusBarHost(StatusPanels& panels, MessageBoxes& boxes, QWidget* boxParent)
    : panels_(panels), boxes_(boxes), boxParent_(boxParent) {
    readSeparators();
}

void StatusBarHost::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void StatusBarHost::setStatusText(int panel, const QString& text) {
    panels_.setPanelText(panel, text);
}

void StatusBarHost::refreshStatus() {
    panels_.repaint();
}

QDateTime StatusBarHost::now() const {
    return QDateTime::currentDateTime();
}

LocaleSeparators StatusBarHost::separators() const {
    return separators_;
}

void StatusBarHost::showInformation(const QString& text) {
    boxes_.show(boxParent_, MessageBoxes::Kind::Information, QStringLiteral("Information"), text);
}

void StatusBarHost::readSeparators() {
    separators_ = localeSeparators(QLocale::system());
}

}  // namespace ostrivel
