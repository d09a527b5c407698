// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

namespace ostrivel {

// The status bar: two sunken panels side by side, the progress text and the cancel field.
// A press of any mouse button anywhere on it is reported with its x position. While the cancel
// field shows a text it looks like something to click: the pointer becomes a hand over it and
// its tooltip tells what a click does.
class RunStatusBar : public QWidget {
    Q_OBJECT

  public:
    // The progress text on the left, the cancel field on its right.
    enum class Panel { Progress, Cancel };

    explicit RunStatusBar(QWidget* parent = nullptr);

    // Widths of the two panels in screen pixels.
    void setPanelWidths(int progress, int cancel);
    void setPanelText(Panel panel, const QString& text);
    QString panelText(Panel panel) const;
    QRect panelRect(Panel panel) const;
    // The text as the panel draws it in its width: a progress text too long loses its middle,
    // so both the start of a path and the part that says where the run is stay readable.
    QString shownText(Panel panel) const;
    // The tooltip of the cancel field while it shows a text; also what assistive technology
    // says the cancel field does.
    void setCancelToolTip(const QString& text) { cancelToolTip_ = text; }
    const QString& cancelToolTip() const { return cancelToolTip_; }
    // A press in the middle of the cancel field, as assistive technology's press action on it
    // makes.
    void pressCancel();
    // The tooltip at `position`, or empty; what a ToolTip event there shows.
    QString toolTipAt(const QPoint& position) const;

  signals:
    void pressed(int x);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // Tells assistive technology that a panel's text has changed from `before`.
    void announce(Panel panel, const QString& before);
    bool overActiveCancel(const QPoint& position) const;
    void updateCursor(const QPoint& position);
    QRect textRect(Panel panel) const;

    static std::size_t slot(Panel panel) { return panel == Panel::Progress ? 0 : 1; }

    std::array<int, 2> widths_{580, 100};
    std::array<QString, 2> texts_;
    QString cancelToolTip_;
};

}  // namespace ostrivel
