/*
 * Times a control's hint with two single-shot timers fed by an event filter. Pointer movement
 * keeps restarting pause_; once it runs out, showHint() shows the text and starts hide_. A running
 * hide_ also stands for "the hint is on view", so no further flag is kept.
 */
#include "widgets/hint_controller.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

namespace ostrivel {

HintController::HintController(QWidget* control, const HintTiming& timing)
    : QObject(control), control_(control), timing_(timing) {
    pause_.setSingleShot(true);
    pause_.setInterval(timing_.pauseMs);
    hide_.setSingleShot(true);
    hide_.setInterval(timing_.hidePauseMs);
    connect(&pause_, &QTimer::timeout, this, &HintController::showHint);
    connect(&hide_, &QTimer::timeout, this, &HintController::hideHint);
    control->setMouseTracking(true);
    // The children (the radio buttons) are part of the control for its hint.
    control->installEventFilter(this);
    // Only children that exist by now are watched, at whatever depth; ones added later get no
    // hint.
    for (QWidget* child : control->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

QString HintController::shownText() const {
    QString text = hint_;
    text.replace(u'\r', u'\n');
    return text;
}

bool HintController::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // never Qt's own timing
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (widget != nullptr && timing_.showHints && !hint_.isEmpty() && !hide_.isActive()) {
                // Positions are kept in the control's coordinates, whichever child the pointer is
                // over.
                lastPos_ = widget->mapTo(control_, widget->mapFromGlobal(QCursor::pos()));
                if (event->type() == QEvent::MouseMove) {
                    lastPos_ = widget->mapTo(
                        control_, static_cast<QMouseEvent*>(event)->position().toPoint());
                }
                pause_.start();  // a move restarts the wait for the pointer to rest
            }
            break;
        case QEvent::Leave:
            // Leaving a child is ignored, as the pointer may still be over the control.
            if (widget == control_) {
                hideHint();
            }
            break;
        case QEvent::MouseButtonPress:
            hideHint();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void HintController::showHint() {
    // The control may have been hidden or destroyed during the pause.
    if (control_ == nullptr || !control_->isVisible()) {
        return;
    }
    const QPoint below = control_->mapToGlobal(lastPos_ + QPoint(0, 20));
    QToolTip::showText(below, shownText(), control_, control_->rect(), timing_.hidePauseMs);
    hide_.start();
}

void HintController::hideHint() {
    pause_.stop();
    // QToolTip is shared by the whole program, so it is cleared only while this hint is on view.
    // When hide_ itself runs out it is already inactive, and the duration given to showText() ends
    // the hint.
    if (hide_.isActive()) {
        hide_.stop();
        QToolTip::hideText();
    }
}

}  // namespace ostrivel
