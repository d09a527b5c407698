/*
 * Builds an exclusive set of radio buttons whose list position is also their button id, so an
 * index selects a button directly. Geometry is set by hand in layOut(), which must run again after
 * a resize.
 */
#include "widgets/radio_group.h"

#include "widgets/design_scale.h"

namespace ostrivel {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), buttons_(this), columns_(columns > 0 ? columns : 1) {
    buttons_.setExclusive(true);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        buttons_.addButton(radio, i);
        items_.append(radio);
    }
}

// An index without a button is ignored and the current choice stays.
void RadioGroup::setCheckedIndex(int index) {
    if (QAbstractButton* radio = buttons_.button(index)) {
        radio->setChecked(true);
    }
}

void RadioGroup::layOut(const DesignScale& scale) {
    // Rounds up and fills column by column: 5 items in 2 columns give 3 rows, so item 3 starts
    // column 1. With no items rows is 0, but the loop that divides by it never runs.
    const int rows = (count() + columns_ - 1) / columns_;
    const int top = scale.toScreen(16);
    const int left = scale.toScreen(8);
    const int bottom = scale.toScreen(4);
    const int columnWidth = (width() - left) / columns_;
    const int rowHeight = rows > 0 ? (height() - top - bottom) / rows : 0;
    for (int i = 0; i < count(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        items_[i]->setGeometry(left + column * columnWidth, top + row * rowHeight,
                               columnWidth - scale.toScreen(2), rowHeight);
    }
}

}  // namespace ostrivel
