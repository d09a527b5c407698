#include "widgets/choice_group_box.h"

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
void ChoiceGroupBox::layOut(const DesignScale& scale) {
    const int rows = (count() + columns_ - 1) / columns_;
    const int top = std::max(scale.toScreen(16), contentsRect().top() + scale.toScreen(1));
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
