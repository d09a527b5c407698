#pragma once

#include <QWidget>
#include <array>

namespace ostrivel {

// The status bar: two sunken panels side by side, the progress text and the cancel field.
// A press of any mouse button anywhere on it is reported with its x position.
class StatusPanels : public QWidget {
    Q_OBJECT

  public:
    explicit StatusPanels(QWidget* parent = nullptr);

    // Widths of the two panels in screen pixels.
    void setPanelWidths(int first, int second);
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    QRect panelRect(int panel) const;

  signals:
    void pressed(int x);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::array<int, 2> widths_{580, 100};
    std::array<QString, 2> texts_;
};

}  // namespace ostrivel
