// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <array>

namespace ostrivel {

class RunStatusBar;

// What assistive technology sees of the status bar, which paints its panels itself: a status
// bar with two children, the progress text (readable as text, its changes sent as events) and
// the cancel field, a button whose press cancels as a click on it does.
class RunStatusBarAccessible : public QAccessibleWidget {
  public:
    explicit RunStatusBarAccessible(RunStatusBar* bar);
    ~RunStatusBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    RunStatusBar* bar() const;

    // The panels' interfaces, registered with Qt's cache on first use and removed with this one.
    mutable std::array<QAccessible::Id, 2> panels_{};
};

// Makes Qt's accessibility ask RunStatusBarAccessible for every RunStatusBar; once per process.
void installRunStatusBarAccessibility();

}  // namespace ostrivel
