// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/icon_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ostrivel {

IconButton::IconButton(const QString& caption, const QIcon& icon, QWidget* parent)
    : QPushButton(caption, parent), icon_(icon) {}

void IconButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the bare button only; caption and picture would otherwise appear a second
    // time, side by side.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int lineHeight = option.fontMetrics.height();
    // The spare height is split into three equal gaps, above, between and below: 70 pixels inside,
    // a 14-pixel line and a 32-pixel picture leave 24, so 8 each.
    const int gap = (inside.height() - lineHeight - iconSide_) / 3;
    // Caption and picture move one pixel right and down while the button is pressed.
    const int shift = isDown() ? 1 : 0;
    const QRect captionBox(inside.left() + shift, inside.top() + gap + shift, inside.width(),
                           lineHeight);
    painter.drawItemText(captionBox, Qt::AlignHCenter | Qt::TextShowMnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
    // QRect::bottom() is the last row inside the box, hence the 1 added.
    const QRect iconBox(inside.left() + (inside.width() - iconSide_) / 2 + shift,
                        captionBox.bottom() + 1 + gap, iconSide_, iconSide_);
    icon_.paint(&painter, iconBox, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace ostrivel
