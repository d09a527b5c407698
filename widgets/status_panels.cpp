/*
 * Paints two framed text panels side by side and reports mouse presses by x position. Panels are
 * addressed by integer, 0 on the left and 1 on the right; their texts and widths drive painting,
 * eliding and hit testing alike. Panel 1 is active while its text is non-empty, which decides both
 * the hand cursor and the tooltip.
 */
#include "widgets/status_panels.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace ostrivel {

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void StatusPanels::setPanelWidths(int first, int second) {
    widths_ = {first, second};
    update();
}

// Other panel numbers are dropped here, before the unchecked array access.
void StatusPanels::setPanelText(int panel, const QString& text) {
    if (panel < 0 || panel > 1) {
        return;
    }
    texts_[static_cast<std::size_t>(panel)] = text;
    update(panelRect(panel));
    // Only panel 1 affects the cursor, and its text may change while the pointer rests over it.
    if (panel == 1) {
        updateCursor(mapFromGlobal(QCursor::pos()));
    }
}

QString StatusPanels::panelText(int panel) const {
    return panel == 0 || panel == 1 ? texts_[static_cast<std::size_t>(panel)] : QString();
}

// Any number other than 0 is treated as panel 1, so the array index stays in range. With widths
// 580 and 100, panel 1 covers x from 580 to 679.
QRect StatusPanels::panelRect(int panel) const {
    const int left = panel == 0 ? 0 : widths_[0];
    return {left, 0, widths_[static_cast<std::size_t>(panel == 0 ? 0 : 1)], height()};
}

// Frame inset plus padding takes 9 pixels off the width: 580 leaves 571 for text.
QRect StatusPanels::textRect(int panel) const {
    return panelRect(panel).adjusted(1, 2, -1, 0).adjusted(4, 1, -3, -1);
}

QString StatusPanels::shownText(int panel) const {
    if (panel < 0 || panel > 1) {
        return {};
    }
    // Panel 0 loses its middle when too long, keeping both ends readable; panel 1 loses its end.
    const Qt::TextElideMode mode = panel == 0 ? Qt::ElideMiddle : Qt::ElideRight;
    return fontMetrics().elidedText(texts_[static_cast<std::size_t>(panel)], mode,
                                    textRect(panel).width());
}

bool StatusPanels::overActiveCancel(const QPoint& position) const {
    return !texts_[1].isEmpty() && panelRect(1).contains(position);
}

QString StatusPanels::toolTipAt(const QPoint& position) const {
    return overActiveCancel(position) ? cancelToolTip_ : QString();
}

void StatusPanels::updateCursor(const QPoint& position) {
    if (overActiveCancel(position)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

bool StatusPanels::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, panelRect(1));
        }
        // Returning true in both cases keeps QWidget's own tooltip handling from running.
        return true;
    }
    return QWidget::event(event);
}

void StatusPanels::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int panel = 0; panel < 2; ++panel) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = panelRect(panel).adjusted(1, 2, -1, 0);
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        // Draws the elided text, while panelText() still returns the full one.
        painter.drawText(textRect(panel), Qt::AlignLeft | Qt::AlignVCenter, shownText(panel));
    }
}

void StatusPanels::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint().x());
    event->accept();
}

// Relies on the mouse tracking set in the constructor to see moves without a pressed button.
void StatusPanels::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace ostrivel
