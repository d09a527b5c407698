// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <cmath>

namespace ostrivel {

// The windows are laid out in design pixels: 120 pixels per inch with a window font 16 pixels
// high. On the desktop every length is scaled by the desktop font's text height over 16, so the
// layout keeps its proportions whatever font the user has chosen.
class DesignScale {
  public:
    static constexpr int kDesignFontHeight = 16;

    explicit DesignScale(int fontHeight) : fontHeight_(fontHeight > 0 ? fontHeight : 16) {}

    // The scale of the desktop font the application uses now.
    static DesignScale forDesktop() {
        return DesignScale(QFontMetrics(QApplication::font()).height());
    }

    int fontHeight() const { return fontHeight_; }

    int toScreen(int design) const {
        return static_cast<int>(
            std::lround(static_cast<double>(design) * fontHeight_ / kDesignFontHeight));
    }
    // The design pixel that a screen pixel falls in: the first one whose scaled position
    // reaches it. A length of d design pixels ends on screen pixel toScreen(d), so a press at
    // that pixel maps to d at most and the next pixel to d + 1 or more, at any scale: boundaries
    // given in design pixels hold on screen.
    int toDesign(int screen) const {
        int design =
            static_cast<int>(static_cast<long long>(screen) * kDesignFontHeight / fontHeight_) - 2;
        while (toScreen(design) < screen) {
            ++design;
        }
        return design;
    }
    QRect rect(int left, int top, int width, int height) const {
        return {toScreen(left), toScreen(top), toScreen(width), toScreen(height)};
    }
    QRect rect(const QRect& design) const {
        return rect(design.left(), design.top(), design.width(), design.height());
    }
    QSize size(int width, int height) const { return {toScreen(width), toScreen(height)}; }

  private:
    int fontHeight_;
};

}  // namespace ostrivel
