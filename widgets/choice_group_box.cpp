// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/choice_group_box.h"

#include <QStyle>
#include <algorithm>

#include "widgets/design_scale.h"

namespace ostrivel {

ChoiceGroupBox::ChoiceGroupBox(const QString& title, const QStringList& items, int columns,
                               QWidget* parent)
    : QGroupBox(title, parent), buttons_(this), columns_(columns > 0 ? columns : 1) {
    buttons_.setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        buttons_.addButton(radio, i);
        items_.append(radio);
    }
}

void ChoiceGroupBox::setCheckedIndex(int index) {
    if (QAbstractButton* radio = buttons_.button(index)) {
        radio->setChecked(true);
    }
}

// The style may draw the caption above the frame rather than across its top line (Fusion does),
// so the buttons start below the frame's top as the style gives it, never on that line.
namespace {

int buttonsTop(const QGroupBox& group, const DesignScale& scale) {
    return std::max(scale.toScreen(16), group.contentsRect().top() + scale.toScreen(1));
}

}  // namespace

int ChoiceGroupBox::neededHeight(const DesignScale& scale) const {
    const int rows = (count() + columns_ - 1) / columns_;
    // A line must hold the indicator as the style draws it, and the caption beside it; the
    // button's own size hint adds padding that the layout's close lines never had.
    int line = 0;
    for (const QRadioButton* radio : items_) {
        const int indicator =
            radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio);
        line = std::max({line, indicator, radio->fontMetrics().height()});
    }
    return buttonsTop(*this, scale) + rows * line + scale.toScreen(4);
}

void ChoiceGroupBox::layOut(const DesignScale& scale) {
    const int rows = (count() + columns_ - 1) / columns_;
    const int top = buttonsTop(*this, scale);
    const int left = scale.toScreen(8);
    const int bottom = scale.toScreen(4);
    const int columnWidth = (width() - left) / columns_;
    const int rowHeight = rows > 0 ? (height() - top - bottom) / rows : 0;
    // What the buttons of one row need, and the room left over for the gaps between them.
    int needed = 0;
    for (int column = 0; column < columns_; ++column) {
        needed += items_.value(qsizetype{column} * rows) != nullptr
                      ? items_[qsizetype{column} * rows]->sizeHint().width()
                      : 0;
    }
    const int spare = std::max(0, width() - left - scale.toScreen(2) - needed);
    const int gap = columns_ > 1 ? spare / columns_ : 0;
    for (int i = 0; i < count(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        if (columns_ == 1) {
            items_[i]->setGeometry(left, top + row * rowHeight, columnWidth - scale.toScreen(2),
                                   rowHeight);
            continue;
        }
        int x = left;
        for (int before = 0; before < column; ++before) {
            x += items_[qsizetype{before} * rows]->sizeHint().width() + gap;
        }
        items_[i]->setGeometry(x, top + row * rowHeight, items_[i]->sizeHint().width() + gap,
                               rowHeight);
    }
}

}  // namespace ostrivel
