#include "widgets/status_panels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ostrivel {

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent) {}

void StatusPanels::setPanelWidths(int first, int second) {
    widths_ = {first, second};
    update();
}

void StatusPanels::setPanelText(int panel, const QString& text) {
    if (panel < 0 || panel > 1) {
        return;
    }
    texts_[static_cast<std::size_t>(panel)] = text;
    update(panelRect(panel));
}

QString StatusPanels::panelText(int panel) const {
    return panel == 0 || panel == 1 ? texts_[static_cast<std::size_t>(panel)] : QString();
}

QRect StatusPanels::panelRect(int panel) const {
    const int left = panel == 0 ? 0 : widths_[0];
    return {left, 0, widths_[static_cast<std::size_t>(panel == 0 ? 0 : 1)], height()};
}

void StatusPanels::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int panel = 0; panel < 2; ++panel) {
        const QRect box = panelRect(panel).adjusted(1, 2, -1, 0);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = box;
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        const QRect textBox = box.adjusted(4, 1, -3, -1);
        const QString shown = fontMetrics().elidedText(texts_[static_cast<std::size_t>(panel)],
                                                       Qt::ElideRight, textBox.width());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

void StatusPanels::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint().x());
    event->accept();
}

}  // namespace ostrivel
