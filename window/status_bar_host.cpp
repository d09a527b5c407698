// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/status_bar_host.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QThread>

#include "engine/text/locale_separators.h"
#include "widgets/run_status_bar.h"

namespace ostrivel {

// Lets a running listing talk to the window: texts go to the panels, events are handled between
// steps, and the cancel check, if one is set, is asked on the way. The separators are a cached
// copy, unchanged until readSeparators() runs again.
StatusBarHost::StatusBarHost(RunStatusBar& panels) : panels_(panels) {
    readSeparators();
}

void StatusBarHost::processEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void StatusBarHost::setStatusText(StatusPanel panel, const QString& text) {
    panels_.setPanelText(panel == StatusPanel::Progress ? RunStatusBar::Panel::Progress
                                                        : RunStatusBar::Panel::Cancel,
                         text);
}

void StatusBarHost::refreshStatus() {
    panels_.repaint();
}

bool StatusBarHost::cancelPending() const {
    const auto now = std::chrono::steady_clock::now();
    const bool onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // The thread test comes first, so this method reads and sets lastTurn_ on the GUI thread only.
    if (onGuiThread && now - lastTurn_ >= std::chrono::milliseconds(20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The clock is read again after the events: a turn that took 50 ms still leaves the scan
        // 20 ms before the next.
        lastTurn_ = std::chrono::steady_clock::now();
    }
    return cancelled_ && cancelled_();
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
