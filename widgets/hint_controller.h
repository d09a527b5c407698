#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace ostrivel {

// When hints show and for how long, as the start-up sets them for the whole program.
struct HintTiming {
    bool showHints = true;
    int pauseMs = 200;        // the pointer at rest on a control, before its hint shows
    int hidePauseMs = 32000;  // how long a shown hint stays at most
};

// Shows the hint of one control: `pauseMs` after the pointer comes to rest on it, for at most
// `hidePauseMs`, hidden when the pointer leaves. A "\r" in the hint breaks its lines. Qt's own
// tooltip timing cannot be set per program, so the control's tooltip events are taken here.
class HintController : public QObject {
    Q_OBJECT

  public:
    HintController(QWidget* control, const HintTiming& timing);

    void setHint(const QString& hint) { hint_ = hint; }
    QString hint() const { return hint_; }
    // The hint as shown: its carriage returns as line breaks.
    QString shownText() const;
    const QTimer& pauseTimer() const { return pause_; }
    const QTimer& hideTimer() const { return hide_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showHint();
    void hideHint();

    QPointer<QWidget> control_;
    HintTiming timing_;
    QString hint_;
    QPoint lastPos_;
    QTimer pause_;
    QTimer hide_;
};

}  // namespace ostrivel
