// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/errors.h"

#include <cstring>

namespace ostrivel {

QString errnoText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace ostrivel
