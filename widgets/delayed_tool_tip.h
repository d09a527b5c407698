// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace ostrivel {

// When tool tips show and for how long, as the start-up sets them for the whole program.
struct ToolTipTiming {
    bool enabled = true;
    int showDelayMs = 200;    // the pointer at rest on a control, before its tip shows
    int hideDelayMs = 32000;  // how long a shown tip stays at most
};

// Shows the tool tip of one control: `showDelayMs` after the pointer comes to rest on it, for at
// most `hideDelayMs`, hidden when the pointer leaves. Qt's own tooltip timing cannot be set per
// program, so the control's tooltip events are taken here.
class DelayedToolTip : public QObject {
    Q_OBJECT

  public:
    DelayedToolTip(QWidget* control, const ToolTipTiming& timing);

    void setText(const QString& text) { text_ = text; }
    QString text() const { return text_; }
    const QTimer& showTimer() const { return show_; }
    const QTimer& hideTimer() const { return hide_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTip();
    void hideTip();

    QPointer<QWidget> control_;
    ToolTipTiming timing_;
    QString text_;
    QPoint lastPos_;
    QTimer show_;
    QTimer hide_;
};

}  // namespace ostrivel
