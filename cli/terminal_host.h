// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "cli/cancel_signals.h"
#include "engine/listing/host.h"

namespace ostrivel::cli {

// The host of a command-line run. The status bar becomes one line on standard error that each
// repaint rewrites in place, only when standard error is a terminal; a pipe or a log file gets
// no progress. The message pause delivers a pending SIGINT or SIGTERM as a cancel.
class TerminalHost : public Host {
  public:
    TerminalHost(CancelSignals& cancelSignals, LocaleSeparators separators);

    // What the pause calls when a signal has arrived: the engine's cancel.
    void setCancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }
    // Clears the status line, if one is shown, so that a message can follow on a fresh line.
    void clearStatusLine();

    void processEvents() override;
    void setStatusText(StatusPanel panel, const QString& text) override;
    void refreshStatus() override;
    QDateTime now() const override;
    LocaleSeparators separators() const override { return separators_; }
    bool cancelPending() const override;

  private:
    QString statusLine() const;

    CancelSignals& cancelSignals_;
    LocaleSeparators separators_;
    std::function<void()> cancel_;
    bool terminal_ = false;
    bool lineShown_ = false;
    QString progress_;    // the status bar's progress text
    QString cancelText_;  // and its cancel field's
};

}  // namespace ostrivel::cli
