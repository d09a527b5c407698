// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "engine/listing/host.h"

namespace ostrivel::testing {

// A host with a fixed clock and separators that records what a run shows. `onPause` runs inside
// every message pause with the pause's number (from 1), so a test can cancel or change settings
// at an exact moment. `onCancelLook` runs at each look at cancelPending(), which says false.
struct FakeHost : Host {
    QString panels[2];      // the progress text, the cancel field
    QStringList statusLog;  // "0:text" (progress) / "1:text" (cancel) / "refresh", in order
    int pauses = 0;
    std::function<void(int)> onPause;
    std::function<void()> onCancelLook;
    QDateTime clock = QDateTime(QDate(1997, 3, 5), QTime(14, 7));
    LocaleSeparators seps;

    void processEvents() override {
        ++pauses;
        if (onPause) {
            onPause(pauses);
        }
    }
    void setStatusText(StatusPanel panel, const QString& text) override {
        const int index = panel == StatusPanel::Progress ? 0 : 1;
        panels[index] = text;
        statusLog << QString::number(index) + u':' + text;
    }
    void refreshStatus() override { statusLog << QStringLiteral("refresh"); }
    QDateTime now() const override { return clock; }
    LocaleSeparators separators() const override { return seps; }
    bool cancelPending() const override {
        if (onCancelLook) {
            onCancelLook();
        }
        return false;
    }
};

}  // namespace ostrivel::testing
