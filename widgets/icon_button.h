// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace ostrivel {

// A push button that draws its caption at the top and its picture below it.
class IconButton : public QPushButton {
    Q_OBJECT

  public:
    IconButton(const QString& caption, const QIcon& icon, QWidget* parent);

    // Side of the square picture in screen pixels.
    void setIconSide(int side) { iconSide_ = side; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    int iconSide_ = 32;
};

}  // namespace ostrivel
