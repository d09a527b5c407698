// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ostrivel {

// Where the pages of a job stand: the sheet's metrics as the device reports them when the job
// opens, the fields' widths in the job's font, the position of the next line and the page number.
// It lives as long as the pages' writer and is only reset where a job's opening resets it, so
// what the last job left can still be read after it has ended.
struct PageState {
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
    QString fontName;
};

}  // namespace ostrivel
