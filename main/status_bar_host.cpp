#include "main/status_bar_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "engine/locale_separators.h"
#include "widgets/status_panels.h"

namespace ostrivel {

StatusBarHost::StatusBarHost(StatusPanels& panels) : panels_(panels) {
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

void StatusBarHost::readSeparators() {
    separators_ = localeSeparators(QLocale::system());
}

}  // namespace ostrivel
