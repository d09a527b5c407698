// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace ostrivel {

// Which devices hold VFAT, for the directories open on them. A directory's file system is asked
// (statfs) only when no other directory on its device is open: while one is, that file system
// stays mounted, so the device number names it and no other, and a tree on one device is asked
// about once. A device no open directory holds is forgotten, for its number may name another
// file system next time (a stick taken out and another put in). Safe to use from any thread.
class VfatDevices {
  public:
    // `isVfat` asks the system about the file system of an open directory's descriptor.
    explicit VfatDevices(std::function<bool(int fd)> isVfat) : isVfat_(std::move(isVfat)) {}

    // Whether the directory open as `fd` on `device` lies on VFAT. The directory holds the
    // device until it calls leave().
    bool enter(int fd, dev_t device);
    void leave(dev_t device);

  private:
    struct Held {
        bool vfat = false;
        long directories = 0;
    };
    std::function<bool(int)> isVfat_;
    std::mutex m_;
    std::unordered_map<dev_t, Held> held_;
};

// One directory's hold on its device, left when it goes: it lives no longer than the
// directory's descriptor, so a held device always has a directory open on it.
class VfatDeviceHold {
  public:
    VfatDeviceHold() = default;
    VfatDeviceHold(std::shared_ptr<VfatDevices> devices, dev_t device)
        : devices_(std::move(devices)), device_(device) {}
    VfatDeviceHold(VfatDeviceHold&& other) noexcept
        : devices_(std::move(other.devices_)), device_(other.device_) {}
    VfatDeviceHold& operator=(VfatDeviceHold&& other) noexcept {
        if (this != &other) {
            leave();
            devices_ = std::move(other.devices_);
            device_ = other.device_;
        }
        return *this;
    }
    VfatDeviceHold(const VfatDeviceHold&) = delete;
    VfatDeviceHold& operator=(const VfatDeviceHold&) = delete;
    ~VfatDeviceHold() { leave(); }

  private:
    void leave() noexcept {
        if (devices_) {
            devices_->leave(device_);
            devices_.reset();
        }
    }

    std::shared_ptr<VfatDevices> devices_;
    dev_t device_ = 0;
};

}  // namespace ostrivel
