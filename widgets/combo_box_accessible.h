// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace ostrivel {

// What assistive technology sees of a drop-down list: named by its accessible name (the caption
// of what it chooses: "Drives", "Font size") rather than by the entry it shows, which is its
// value; its list of entries is its child, and it opens and closes as Qt's own does.
class ComboBoxAccessible : public QAccessibleWidget {
  public:
    explicit ComboBoxAccessible(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    QComboBox* box() const;
};

// Makes Qt's accessibility ask ComboBoxAccessible for every drop-down list that takes no typed
// text; once per process.
void installComboBoxAccessibility();

}  // namespace ostrivel
