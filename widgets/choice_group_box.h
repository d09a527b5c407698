// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>

namespace ostrivel {

class DesignScale;

// A group box of radio buttons read by the position of the selected one, laid out in
// `columns` columns side by side.
class ChoiceGroupBox : public QGroupBox {
    Q_OBJECT

  public:
    ChoiceGroupBox(const QString& title, const QStringList& items, int columns, QWidget* parent);

    // Index of the selected item from 0; -1 when none is selected.
    int checkedIndex() const { return buttons_.checkedId(); }
    void setCheckedIndex(int index);
    QRadioButton* button(int index) const { return items_.value(index); }
    int count() const { return static_cast<int>(items_.size()); }
    int columns() const { return columns_; }

    // Places the buttons evenly in the group's client area below its caption; in a row of
    // several, the room left beside the buttons is shared out between them.
    void layOut(const DesignScale& scale);
    // The height the group needs so that no button is lower than the style draws it.
    int neededHeight(const DesignScale& scale) const;

  private:
    QButtonGroup buttons_;
    QList<QRadioButton*> items_;
    int columns_;
};

}  // namespace ostrivel
