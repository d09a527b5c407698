// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/run_status_bar.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <utility>

#include "widgets/run_status_bar_accessible.h"

namespace ostrivel {

// Draws two framed panels and turns mouse input into the pressed signal, a cursor shape and a
// tooltip. The panels' widths and texts are shared by drawing and hit testing: panelRect() works
// out a rectangle anew on each call, so painting, cursor, tooltip and the accessible interfaces
// agree on where a panel lies. A new text enters through setPanelText(), which passes it on to
// assistive technology, the repaint and the cursor. Mouse tracking is needed for the cursor to
// follow moves made with no button held.
RunStatusBar::RunStatusBar(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    installRunStatusBarAccessibility();
}

void RunStatusBar::setPanelWidths(int progress, int cancel) {
    widths_ = {progress, cancel};
    // The whole bar is repainted, since the progress width also sets where the cancel field
    // starts.
    update();
}

void RunStatusBar::setPanelText(Panel panel, const QString& text) {
    if (texts_[slot(panel)] == text) {
        return;
    }
    // The new text is in place before announce() runs, so a reader that asks for it on the event
    // gets the new one.
    const QString before = std::exchange(texts_[slot(panel)], text);
    announce(panel, before);
    update(panelRect(panel));
    // The pointer may rest on the field while its text appears or goes, and no mouse move would
    // then correct the cursor.
    if (panel == Panel::Cancel) {
        updateCursor(mapFromGlobal(QCursor::pos()));
    }
}

// A screen reader hears a status bar's news by the events of its children: the panel's name
// (which is its text) and its text as such, for readers that follow either.
void RunStatusBar::announce(Panel panel, const QString& before) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The slot doubles as the child index in RunStatusBarAccessible, so both must keep the same
    // order.
    const int child = static_cast<int>(slot(panel));
    QAccessibleEvent named(this, QAccessible::NameChanged);
    named.setChild(child);
    QAccessible::updateAccessibility(&named);
    QAccessibleTextUpdateEvent changed(this, 0, before, texts_[slot(panel)]);
    changed.setChild(child);
    QAccessible::updateAccessibility(&changed);
}

void RunStatusBar::pressCancel() {
    emit pressed(panelRect(Panel::Cancel).center().x());
}

QString RunStatusBar::panelText(Panel panel) const {
    return texts_[slot(panel)];
}

QRect RunStatusBar::panelRect(Panel panel) const {
    const int left = panel == Panel::Progress ? 0 : widths_[0];
    return {left, 0, widths_[slot(panel)], height()};
}

QRect RunStatusBar::textRect(Panel panel) const {
    // The first adjustment is the frame's, as in paintEvent(); the second is the padding within
    // it. A progress panel 580 wide leaves text from x 5, 571 wide.
    return panelRect(panel).adjusted(1, 2, -1, 0).adjusted(4, 1, -3, -1);
}

QString RunStatusBar::shownText(Panel panel) const {
    const Qt::TextElideMode mode = panel == Panel::Progress ? Qt::ElideMiddle : Qt::ElideRight;
    return fontMetrics().elidedText(panelText(panel), mode, textRect(panel).width());
}

bool RunStatusBar::overActiveCancel(const QPoint& position) const {
    return !panelText(Panel::Cancel).isEmpty() && panelRect(Panel::Cancel).contains(position);
}

QString RunStatusBar::toolTipAt(const QPoint& position) const {
    return overActiveCancel(position) ? cancelToolTip_ : QString();
}

void RunStatusBar::updateCursor(const QPoint& position) {
    if (overActiveCancel(position)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

bool RunStatusBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // Qt offers an ignored tooltip event to the parent widget next.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, panelRect(Panel::Cancel));
        }
        return true;
    }
    return QWidget::event(event);
}

void RunStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Panel panel : {Panel::Progress, Panel::Cancel}) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = panelRect(panel).adjusted(1, 2, -1, 0);
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        painter.drawText(textRect(panel), Qt::AlignLeft | Qt::AlignVCenter, shownText(panel));
    }
}

void RunStatusBar::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint().x());
    event->accept();
}

void RunStatusBar::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

}  // namespace ostrivel
