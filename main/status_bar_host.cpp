/*
 * Passes the engine's status texts to two panels, runs pending events on request, and answers with
 * the current time and with separators kept from the last readSeparators call.
 */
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

// The progress text is the bar's first panel, the cancel field its second.
void StatusBarHost::setStatusText(StatusPanel panel, const QString& text) {
    panels_.setPanelText(panel == StatusPanel::Progress ? 0 : 1, text);
}

void StatusBarHost::refreshStatus() {
    // Paints before returning, where update() would wait for the event loop, so new text shows
    // even during a busy run.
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
