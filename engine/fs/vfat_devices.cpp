// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/vfat_devices.h"

namespace ostrivel {

bool VfatDevices::enter(int fd, dev_t device) {
    {
        const std::lock_guard lock(m_);
        if (const auto found = held_.find(device); found != held_.end()) {
            found->second.directories += 1;
            return found->second.vfat;
        }
    }
    // Asked without the lock: on a network share the answer may take a round trip, and other
    // threads open directories meanwhile. Two that ask at once get the same answer.
    const bool vfat = isVfat_(fd);
    const std::lock_guard lock(m_);
    Held& held = held_[device];
    if (held.directories == 0) {
        held.vfat = vfat;
    }
    held.directories += 1;
    return held.vfat;
}

void VfatDevices::leave(dev_t device) {
    const std::lock_guard lock(m_);
    if (const auto found = held_.find(device);
        found != held_.end() && --found->second.directories == 0) {
        held_.erase(found);
    }
}

}  // namespace ostrivel
