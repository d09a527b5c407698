/*
 * Answers questions about the window's settings by reading the widgets behind controls_ at the
 * moment of the call. Nothing is cached, so two calls can differ when the user changes a control
 * in between. The getters only read, and the controls must exist for as long as they are called.
 */
#include "main/window_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "widgets/directory_list_box.h"
#include "widgets/radio_group.h"

namespace ostrivel {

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

// The group's index is passed on unmapped, here and in the next two getters, so callers must agree
// with the group on what each index means.
int WindowSettings::sortField() const {
    return controls_.sortFieldGroup->checkedIndex();
}

int WindowSettings::sortOrder() const {
    return controls_.sortOrderGroup->checkedIndex();
}

int WindowSettings::columns() const {
    return controls_.columnsGroup->checkedIndex();
}

QString WindowSettings::fontName() const {
    // An editable box can show text while no entry is selected (index -1); that text is not
    // returned, and the result is a null string.
    return controls_.fontBox->currentIndex() < 0 ? QString() : controls_.fontBox->currentText();
}

QString WindowSettings::fontSizeText() const {
    return controls_.fontSizeBox->currentText();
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
