// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "engine/common/job_file.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "exports/export_format.h"
#include "exports/export_sink.h"

namespace ostrivel {

// The sink that writes `format` (any but Pdf, which is the pages') into `file`, the job's.
std::unique_ptr<ExportSink> makeExportSink(ExportFormat format, const ListingSettings& settings,
                                           Host& host, JobFile& file);

}  // namespace ostrivel
