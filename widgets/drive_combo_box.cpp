/*
 * Lists drives by caption, with the mount point as item data that drive() reads and setDrive()
 * looks up; an unknown mount point clears the selection.
 */
#include "widgets/drive_combo_box.h"

#include <QSignalBlocker>

namespace ostrivel {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void DriveComboBox::setDrives(const std::vector<Drive>& drives) {
    const QSignalBlocker quiet(this);
    drives_ = drives;
    clear();
    for (const Drive& d : drives_) {
        addItem(d.caption(), d.mountPoint);
    }
    // Adding the first item had made it current.
    setCurrentIndex(-1);
}

QString DriveComboBox::drive() const {
    return currentData().toString();
}

void DriveComboBox::setDrive(const QString& mountPoint) {
    setCurrentIndex(findData(mountPoint));
}

}  // namespace ostrivel
