// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QString>

#include "print/common/hand_over_control.h"

namespace ostrivel {

// The sheet a job for a CUPS queue is laid out on: the queue's paper and the margins it cannot
// print in, as libcups reads them from the queue's PPD (its imageable area) or the IPP printer's
// media database. `paperAsked` keeps the sheet of `asked` and takes only the queue's margins for
// it; without it the sheet is the queue's default media. The orientation is `asked`'s. A queue
// that names no such media, or cannot be asked, leaves `asked` as it is: the listing still
// prints, on the whole sheet. Throws PrintCanceled when the user cancels while the queue is asked.
QPageLayout queueSheet(const QString& queue, const QPageLayout& asked, bool paperAsked,
                       const HandOverControl& control);

}  // namespace ostrivel
