#pragma once

#include <QPushButton>

namespace ostrivel {

// A push button that draws its caption at the top and its picture below it.
class GlyphButton : public QPushButton {
    Q_OBJECT

  public:
    GlyphButton(const QString& caption, const QIcon& glyph, QWidget* parent);

    // Side of the square picture in screen pixels.
    void setGlyphSide(int side) { glyphSide_ = side; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon glyph_;
    int glyphSide_ = 32;
};

}  // namespace ostrivel
