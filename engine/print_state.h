#pragma once

#include <QString>

#include "engine/counts.h"

namespace ostrivel {

// The state the engine's routines share for a print job. It lives as long as the engine (one per
// program) and is only reset where a run resets it: nothing is cleared when a run ends.
struct PrintState {
    int PixelsX = 0;
    int PixelsY = 0;
    int CurX = 0;
    int CurY = 0;
    int FontSize = 0;
    int ShortNameWidth = 0;
    int LongNameWidth = 0;
    int SizeWidth = 0;
    int DateWidth = 0;
    int AttrWidth = 0;
    int LineHeight = 0;
    int ColumnGap = 0;
    int PageNum = 0;
    Counts Totals;  // TotalFiles and TotalBytes
    QString FontName;
    bool Canceled = false;
};

}  // namespace ostrivel
