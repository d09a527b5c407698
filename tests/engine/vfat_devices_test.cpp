// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/vfat_devices.h"

#include <gtest/gtest.h>

#include <map>

namespace ostrivel {
namespace {

// One directory opened (its descriptor, its device and what statfs would say of it), or one
// closed, and what the devices answer and how often the system has been asked by then.
struct Step {
    const char* what;
    bool enter;
    int fd;
    dev_t device;
    bool systemSaysVfat;
    bool answer;
    int asked;
};

constexpr dev_t kDisk = 0x801;
constexpr dev_t kStick = 0x811;
constexpr dev_t kTmpfs = 0x2a;

TEST(VfatDevices, AsksOncePerHeldDeviceAndAgainOnceItIsLeft) {
    const Step steps[] = {
        {"top of the tree on a disk", true, 3, kDisk, false, false, 1},
        {"a folder of the disk", true, 4, kDisk, false, false, 1},
        {"VFAT mounted below the disk", true, 5, kStick, true, true, 2},
        {"a folder of the VFAT stick", true, 6, kStick, true, true, 2},
        {"tmpfs mounted below the VFAT stick", true, 7, kTmpfs, false, false, 3},
        {"back on the stick", true, 8, kStick, true, true, 3},
        {"stick folder closed", false, 8, kStick, true, true, 3},
        {"stick folder closed", false, 6, kStick, true, true, 3},
        {"stick top closed", false, 5, kStick, true, true, 3},
        {"another stick under the same number", true, 9, kStick, false, false, 4},
        {"disk folder closed", false, 4, kDisk, false, false, 4},
        {"the disk still held by its top", true, 10, kDisk, false, false, 4},
    };
    std::map<int, bool> system;
    int asked = 0;
    VfatDevices devices([&](int fd) {
        ++asked;
        return system.at(fd);
    });
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.enter) {
            system[step.fd] = step.systemSaysVfat;
            EXPECT_EQ(devices.enter(step.fd, step.device), step.answer);
        } else {
            devices.leave(step.device);
        }
        EXPECT_EQ(asked, step.asked);
    }
}

TEST(VfatDevices, AHoldLeavesItsDeviceOnceWhenItGoesOrIsReplaced) {
    int asked = 0;
    auto devices = std::make_shared<VfatDevices>([&](int) { return ++asked == 1; });
    EXPECT_TRUE(devices->enter(3, kStick));
    VfatDeviceHold first(devices, kStick);
    EXPECT_TRUE(devices->enter(4, kStick));
    VfatDeviceHold second(devices, kStick);
    second = std::move(first);  // the second directory's hold is left now
    { const VfatDeviceHold last(std::move(second)); }
    EXPECT_EQ(asked, 1);
    // No hold is left: the device is asked about anew.
    EXPECT_FALSE(devices->enter(5, kStick));
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace ostrivel
