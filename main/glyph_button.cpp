/*
 * Paints a push button in two passes: the style draws the control without text or icon, then the
 * caption and the glyph are drawn one below the other inside its contents.
 */
#include "main/glyph_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ostrivel {

GlyphButton::GlyphButton(const QString& caption, const QIcon& glyph, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph) {}

void GlyphButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Kept before the option is cleared, as the second pass still draws it.
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect inside = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int lineHeight = option.fontMetrics.height();
    // Spare height is split evenly above, between and below: 70 high with a 14 line and a 32 glyph
    // gives 24 / 3 = 8. Too little height makes the gap negative, and the two overlap.
    const int gap = (inside.height() - lineHeight - glyphSide_) / 3;
    const int shift = isDown() ? 1 : 0;
    const QRect captionBox(inside.left() + shift, inside.top() + gap + shift, inside.width(),
                           lineHeight);
    painter.drawItemText(captionBox, Qt::AlignHCenter | Qt::TextShowMnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
    const QRect glyphBox(inside.left() + (inside.width() - glyphSide_) / 2 + shift,
                         captionBox.bottom() + 1 + gap, glyphSide_, glyphSide_);
    glyph_.paint(&painter, glyphBox, Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace ostrivel
