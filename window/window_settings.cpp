// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "widgets/choice_group_box.h"
#include "widgets/folder_list.h"

namespace ostrivel {

// Turns the state of the window's widgets into the values a listing run asks for. Each getter
// reads its widget afresh and keeps nothing, so two calls can differ when the user changed a
// control in between. Check boxes and text fields pass through as they stand, while the radio
// groups are mapped by position, which ties the code here to the order of their buttons.
bool WindowSettings::shortNameOn() const {
    return controls_.shortNameCheck->isChecked();
}

bool WindowSettings::longNameOn() const {
    return controls_.longNameCheck->isChecked();
}

bool WindowSettings::sizeOn() const {
    return controls_.sizeCheck->isChecked();
}

bool WindowSettings::dateOn() const {
    return controls_.dateCheck->isChecked();
}

bool WindowSettings::attributesOn() const {
    return controls_.attributesCheck->isChecked();
}

// The radio groups list their choices in the order of the enumerations.
SortField WindowSettings::sortField() const {
    static constexpr std::array kFields = {SortField::ShortName, SortField::LongName,
                                           SortField::Extension, SortField::Size,
                                           SortField::DateTime};
    // Index 1 gives LongName and 4 gives DateTime; a negative index, or one from 5 up, lies
    // outside the table and gives None.
    const int index = controls_.sortFieldGroup->checkedIndex();
    return index >= 0 && index < static_cast<int>(kFields.size())
               ? kFields.at(static_cast<std::size_t>(index))
               : SortField::None;
}

SortOrder WindowSettings::sortOrder() const {
    // Any index but 0, a negative one included, sorts descending.
    return controls_.sortOrderGroup->checkedIndex() == 0 ? SortOrder::Ascending
                                                         : SortOrder::Descending;
}

// No selection prints as the last choice, four columns.
Columns WindowSettings::columns() const {
    switch (controls_.columnsGroup->checkedIndex()) {
        case 0:
            return Columns::One;
        case 1:
            return Columns::Two;
        default:
            return Columns::Four;
    }
}

QString WindowSettings::fontName() const {
    // QComboBox reports index -1 while no item is current; the caller then gets a null string,
    // whatever text the box may show.
    return controls_.fontBox->currentIndex() < 0 ? QString() : controls_.fontBox->currentText();
}

std::optional<int> WindowSettings::fontSize() const {
    bool ok = false;
    // The whole text must be a decimal integer: "10" gives 10, while "10.5" or an empty box clears
    // `ok` and gives no size.
    const int points = controls_.fontSizeBox->currentText().toInt(&ok, 10);
    return ok ? std::optional<int>(points) : std::nullopt;
}

bool WindowSettings::includeSubdirectories() const {
    return controls_.includeSubdirectoriesCheck->isChecked();
}

bool WindowSettings::directoriesOnly() const {
    return controls_.directoriesOnlyCheck->isChecked();
}

QString WindowSettings::filePattern() const {
    return controls_.patternEdit->text();
}

QString WindowSettings::directory() const {
    return controls_.directoryList->directory();
}

}  // namespace ostrivel
