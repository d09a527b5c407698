#pragma once

#include <QIODevice>
#include <QString>
#include <optional>

#include "print/print_job_options.h"

namespace ostrivel {

// The printing system as a print job needs it, through libcups. The server is the one libcups
// chooses (CUPS_SERVER, client.conf, else the local daemon).

// The full name of the queue `name` ("name" or "name/instance") when the printing system knows
// it, or of the default queue when `name` is empty; otherwise nullopt and `reason` says why.
std::optional<QString> findQueue(const QString& name, QString& reason);

// Hands the finished PDF in `pdf` (read from its start to its end) to `queue` with the job options
// of `options` (copies, collation, sides, media). Returns the job id; throws EngineError with the
// system's reason when the queue refuses it, after cancelling whatever part of the job had been
// created.
int submitPdf(const QString& queue, QIODevice& pdf, const PrintJobOptions& options);

}  // namespace ostrivel
