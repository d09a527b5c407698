// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "engine/common/counts.h"

namespace ostrivel {

// The state the engine's routines share for a print job. It lives as long as the engine (one per
// program) and is only reset where a run resets it: nothing is cleared when a run ends.
struct PrintState {
    int pixelsX = 0;
    int pixelsY = 0;
    int printableWidth = 0;  // device pixels, as the device reports them when the job opens
    int printableHeight = 0;
    int curX = 0;
    int curY = 0;
    int fontSize = 0;
    int shortNameWidth = 0;
    int longNameWidth = 0;
    int sizeWidth = 0;
    int dateWidth = 0;
    int attrWidth = 0;
    int lineHeight = 0;
    int columnGap = 0;
    int pageNum = 0;
    Counts totals;  // TotalFiles and TotalBytes
    QString fontName;
    bool cancelled = false;
};

}  // namespace ostrivel
