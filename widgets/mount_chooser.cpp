// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mount_chooser.h"

#include <QSignalBlocker>

namespace ostrivel {

MountChooser::MountChooser(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

// Signals stay blocked while the list is rebuilt, so listeners hear nothing even though the
// previous selection is dropped.
void MountChooser::setDrives(const std::vector<Drive>& drives) {
    const QSignalBlocker quiet(this);
    drives_ = drives;
    clear();
    for (const Drive& d : drives_) {
        addItem(d.caption(), d.mountPoint);
    }
    // Adding to an empty combo box selects its first entry; this leaves nothing selected.
    setCurrentIndex(-1);
}

QString MountChooser::drive() const {
    return currentData().toString();
}

// An unknown mount point gives index -1, which clears the selection.
void MountChooser::setDrive(const QString& mountPoint) {
    setCurrentIndex(findData(mountPoint));
}

}  // namespace ostrivel
