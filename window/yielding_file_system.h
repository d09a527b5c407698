// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/fs/file_system.h"

namespace ostrivel {

// The engine's file system with the window's event loop let in while a directory is read: the
// scan of a big directory makes no message pause of its own, so its enumeration hands the
// window a turn every `interval` while it reads and looks up its entries (a cancel or a change of a
// setting is taken as in any pause: it takes effect at the run's next look at it). Everything else
// goes to `inner` unchanged.
std::unique_ptr<FileSystem> makeYieldingFileSystem(std::unique_ptr<FileSystem> inner,
                                                   std::function<void()> yield,
                                                   std::chrono::milliseconds interval);

}  // namespace ostrivel
