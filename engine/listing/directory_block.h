// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "engine/common/counts.h"
#include "engine/fs/file_system.h"
#include "engine/fs/search_path.h"
#include "engine/listing/file_row.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/listing/scan.h"
#include "engine/text/collation.h"

namespace ostrivel {

// A directory that could not be read during a run, or whose files could not all be looked up,
// as the run printed it.
struct UnreadableDirectory {
    QString path;
    QString reason;
    qint64 files = 0;  // files whose details could not be read; 0 when the directory itself failed
};

// The block of one directory: its scan, the rows in the chosen order, what could not be read
// and the subtotal, handed to the sink with a message pause before each row and before the
// subtotal; the subtotal is added to the run's totals. Owns the row store of the directory in
// hand; everything else is borrowed: the run's cancel, which the block looks at after each of its
// pauses, and the run's totals, which are the run's and not the block's to reset. Made as a run
// begins, it asks the file system for the facts the run's outputs show
// (ListingSettings::wantedFacts).
class DirectoryBlock {
  public:
    DirectoryBlock(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                   ListingSink& sink, const bool& cancelled, Counts& totals);

    // Lists the directory of `path` and tells how its scan opened it, so the walk can leave
    // alone a directory that could not be read; a directory read not at all or only in part,
    // or with files it could not look up, goes to `unreadable`. The scan's enumeration stays
    // open until the block has ended, on every path, an exception included. The directory's rows
    // are given back before this returns, with turns for the host while a big directory's go.
    OpenStatus list(const SearchPath& path, ListingLevel level,
                    std::vector<UnreadableDirectory>& unreadable);

    // The collation of the Long Name order, which the walk orders subdirectories by too.
    const Collator& collator() const { return collator_; }

  private:
    OpenStatus listRows(const SearchPath& path, ListingLevel level,
                        std::vector<UnreadableDirectory>& unreadable);
    static OpenStatus statusShown(OpenStatus scanned, const SearchPath& path);
    void tellWhatWasNotRead(const QString& directory, const ScanResult& scan,
                            std::vector<UnreadableDirectory>& unreadable);
    bool handOverRows();
    void blockEnd(const Counts& counts);

    const ListingSettings& settings_;
    Host& host_;
    FileSystem& fileSystem_;
    ListingSink& sink_;
    const bool& cancelled_;
    Counts& totals_;
    Collator collator_;
    FileFacts wanted_;  // what the run's outputs show of each file, read as it begins
    RowStore rows_;
};

}  // namespace ostrivel
