// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/common/errors.h"

#include <QCoreApplication>
#include <cstring>

namespace ostrivel {

QString engineText(const char* text) {
    // The context must match the header's QT_TRANSLATE_NOOP; without a translation the text comes
    // back unchanged.
    return QCoreApplication::translate("ostrivel::EngineError", text);
}

QString errnoText(int error) {
    // Copied at once, as a later strerror() may overwrite its buffer.
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace ostrivel
