// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "engine/fs/file_system.h"
#include "engine/fs/search_path.h"
#include "engine/listing/file_row.h"
#include "engine/listing/listing_settings.h"
#include "engine/text/collation.h"

namespace ostrivel {

// Files whose second lookup failed: their rows show "?" and add no bytes.
struct UnreadDetails {
    qint64 files = 0;
    QString reason;  // the system's reason for the first of them
};

struct ScanResult {
    OpenStatus status = OpenStatus::NothingFound;
    // The system's reason when Missing or Unreadable; when Opened, why the directory could be
    // read only in part (the rows then hold the entries read before the error), else empty.
    QString reason;
    // Kept open while the block prints, released when the listing of the directory ends.
    std::unique_ptr<DirectoryEnumeration> enumeration;
    UnreadDetails unread;
    // The scan ended early because `stopEarly` said so: the rows are a part, without keys.
    bool stopped = false;
};

// Reads the files of `path` that match its pattern into `store` in enumeration order, one record
// each with its key, and the counts. Each record keeps of the facts the lookup read beyond names,
// type, size and time those in `wanted` (what the file system was asked for, FileSystem::askFor).
// When nothing opens, `store.rows` is left as it was and the counts are 0. `stopEarly`, asked
// every few hundred entries, ends the scan where it is when it says true.
ScanResult scanDirectory(FileSystem& fs, const SearchPath& path, const ListingSettings& settings,
                         FileFacts wanted, const Collator& collator, RowStore& store,
                         const std::function<bool()>& stopEarly = {});

}  // namespace ostrivel
