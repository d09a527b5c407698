// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include "engine/text/locale_separators.h"

namespace ostrivel {

// The status bar's two panels: the progress text, and the field whose click cancels the run.
enum class StatusPanel { Progress, Cancel };

// Everything outside the engine that a run touches besides the settings, the page device and the
// file system: the message pause, the status bar, the clock and the locale.
class Host {
  public:
    virtual ~Host() = default;

    // Handles every pending message, then returns (the message pause).
    virtual void processEvents() = 0;
    virtual void setStatusText(StatusPanel panel, const QString& text) = 0;
    // Repaints the status bar at once.
    virtual void refreshStatus() = 0;
    // The current local date and time.
    virtual QDateTime now() const = 0;
    virtual LocaleSeparators separators() const = 0;
    // True when a cancel is waiting for the next message pause. A long step that makes no pause
    // (the scan of a huge directory) may then end early and pause at once, so the cancel is
    // answered in a moment. A host that learns of a cancel only in the pause says false.
    virtual bool cancelPending() const { return false; }
};

}  // namespace ostrivel
