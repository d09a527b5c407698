#pragma once

#include "engine/host.h"

namespace ostrivel {

class RunStatusBar;

// The engine's host in the window: the status bar's panels, the application's message loop, the
// system clock and the system locale's separators.
class StatusBarHost : public Host {
  public:
    explicit StatusBarHost(RunStatusBar& panels);

    void processMessages() override;
    void setStatusText(StatusPanel panel, const QString& text) override;
    void refreshStatus() override;
    QDateTime now() const override;
    LocaleSeparators separators() const override;

    // Reads the separators again; the window calls it when the system locale changes.
    void readSeparators();

  private:
    RunStatusBar& panels_;
    LocaleSeparators separators_;
};

}  // namespace ostrivel
