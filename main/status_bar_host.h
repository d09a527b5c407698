#pragma once

#include "engine/host.h"

class QWidget;

namespace ostrivel {

class MessageBoxes;
class StatusPanels;

// The engine's host in the window: the status bar's panels, the application's message loop, the
// system clock and the system locale's separators.
class StatusBarHost : public Host {
  public:
    // Information boxes go through `boxes`, over `boxParent`.
    StatusBarHost(StatusPanels& panels, MessageBoxes& boxes, QWidget* boxParent);

    void processMessages() override;
    void setStatusText(int panel, const QString& text) override;
    void refreshStatus() override;
    QDateTime now() const override;
    LocaleSeparators separators() const override;
    void showInformation(const QString& text) override;

    // Reads the separators again; the window calls it when the system locale changes.
    void readSeparators();

  private:
    StatusPanels& panels_;
    MessageBoxes& boxes_;
    QWidget* boxParent_;
    LocaleSeparators separators_;
};

}  // namespace ostrivel
