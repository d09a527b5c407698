// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include "engine/listing/host.h"

namespace ostrivel {

class RunStatusBar;

// The engine's host in the window: the status bar's panels, the application's message loop, the
// system clock and the system locale's separators.
class StatusBarHost : public Host {
  public:
    explicit StatusBarHost(RunStatusBar& panels);

    void processEvents() override;
    void setStatusText(StatusPanel panel, const QString& text) override;
    void refreshStatus() override;
    QDateTime now() const override;
    LocaleSeparators separators() const override;
    // Asked every few hundred entries of a scan, which makes no message pause of its own: the
    // window gets a turn of its event loop every 20 ms, and a cancel taken there ends the scan.
    bool cancelPending() const override;
    void setCancelCheck(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

    // Reads the separators again; the window calls it when the system locale changes.
    void readSeparators();

  private:
    RunStatusBar& panels_;
    LocaleSeparators separators_;
    std::function<bool()> cancelled_;
    mutable std::chrono::steady_clock::time_point lastTurn_ = std::chrono::steady_clock::now();
};

}  // namespace ostrivel
