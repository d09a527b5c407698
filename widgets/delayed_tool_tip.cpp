// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/delayed_tool_tip.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

namespace ostrivel {

// Runs a control's tool tip on two single-shot timers fed by an event filter on the control and
// its children. Pointer entry or movement records the position and restarts show_; when that runs
// out, the tip appears and hide_ starts. A running hide_ also serves as the mark that a tip is up.
DelayedToolTip::DelayedToolTip(QWidget* control, const ToolTipTiming& timing)
    : QObject(control), control_(control), timing_(timing) {
    show_.setSingleShot(true);
    show_.setInterval(timing_.showDelayMs);
    hide_.setSingleShot(true);
    hide_.setInterval(timing_.hideDelayMs);
    connect(&show_, &QTimer::timeout, this, &DelayedToolTip::showTip);
    connect(&hide_, &QTimer::timeout, this, &DelayedToolTip::hideTip);
    control->setMouseTracking(true);
    // The children (the radio buttons) are part of the control for its tip.
    control->installEventFilter(this);
    // The search takes in nested children but runs once, so widgets added to the control later are
    // not watched.
    for (QWidget* child : control->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

bool DelayedToolTip::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // never Qt's own timing
        case QEvent::Enter:
        case QEvent::MouseMove:
            // While a tip is up, moves neither shift it nor start a new wait.
            if (widget != nullptr && timing_.enabled && !text_.isEmpty() && !hide_.isActive()) {
                lastPos_ = widget->mapTo(control_, widget->mapFromGlobal(QCursor::pos()));
                if (event->type() == QEvent::MouseMove) {
                    lastPos_ = widget->mapTo(
                        control_, static_cast<QMouseEvent*>(event)->position().toPoint());
                }
                show_.start();  // a move restarts the wait for the pointer to rest
            }
            break;
        // Leaving a child for the control's own area keeps the wait going.
        case QEvent::Leave:
            if (widget == control_) {
                hideTip();
            }
            break;
        case QEvent::MouseButtonPress:
            hideTip();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void DelayedToolTip::showTip() {
    if (control_ == nullptr || !control_->isVisible()) {
        return;
    }
    // A pointer at (5, 10) in the control puts the tip at (5, 30), mapped to the screen.
    const QPoint below = control_->mapToGlobal(lastPos_ + QPoint(0, 20));
    QToolTip::showText(below, text_, control_, control_->rect(), timing_.hideDelayMs);
    hide_.start();
}

void DelayedToolTip::hideTip() {
    show_.stop();
    // When hide_ itself runs out it is already inactive here, so the duration given to showText
    // ends the tip.
    if (hide_.isActive()) {
        hide_.stop();
        QToolTip::hideText();
    }
}

}  // namespace ostrivel
