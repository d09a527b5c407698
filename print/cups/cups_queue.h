// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QString>

#include "print/common/hand_over_control.h"
#include "print/common/print_job_options.h"

namespace ostrivel {

// The printing system as a print job needs it, through libcups, over a CupsConnection: every call
// ends within the control's timeout or at its cancel. The server is the one libcups chooses
// (CUPS_SERVER, client.conf, else the local daemon). Each call makes its own connection, so the
// calls may run on any thread, one call per thread at a time.

// The full name of the queue `name` ("name" or "name/instance") when the printing system knows
// it, or of the default queue when `name` is empty. Throws PrintError saying why there is none
// (no such queue, no server there, the server does not answer), PrintCanceled on a cancel.
QString findQueue(const QString& name, const HandOverControl& control);

// Hands the finished PDF in `pdf` (read from its start to its end) to `queue` with the job options
// of `options` (copies, collation, sides, media). Returns the job id. Throws PrintError with the
// system's reason when the queue refuses the job, the server goes away or stops answering, and
// PrintCanceled on a cancel; a job already created is cancelled first, so nothing of it prints.
int submitPdf(const QString& queue, QIODevice& pdf, const PrintJobOptions& options,
              const HandOverControl& control);

}  // namespace ostrivel
