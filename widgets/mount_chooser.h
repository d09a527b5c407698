// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <vector>

#include "widgets/browse_source.h"

namespace ostrivel {

// The chooser of mounts (the drive box): one entry per mounted file system. Its change signal is
// QComboBox's currentIndexChanged, raised by the user's choice and by setDrive() alike.
class MountChooser : public QComboBox {
    Q_OBJECT

  public:
    explicit MountChooser(QWidget* parent = nullptr);

    void setDrives(const std::vector<Drive>& drives);
    const std::vector<Drive>& drives() const { return drives_; }

    // Mount point of the selected entry; empty when none is selected.
    QString drive() const;
    // Selects the entry of `mountPoint`; the change signal follows when the selection differs.
    void setDrive(const QString& mountPoint);

  private:
    std::vector<Drive> drives_;
};

}  // namespace ostrivel
