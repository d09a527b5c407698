// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/fs/file_system.h"
#include "engine/listing/directory_block.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/listing/print_state.h"

namespace ostrivel {

// The listing's walk as a front end runs it into a sink of its choice (the pages, an export):
// one run at a time, a cancel that discards the run's output, and what the last run could not
// read. The settings, host, file system and state are borrowed; the state carries the cancel
// and the totals from run to run as a print job's does.
class ListingEngine {
  public:
    ListingEngine(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                  PrintState& state);

    // Lists the chosen directory, and the tree below it when asked, into `sink`. Throws
    // EngineError ("Printing in progress" during another run, so a second run never starts over
    // the first); an error after the sink has opened aborts it and clears the status bar first.
    void run(ListingSink& sink);
    // Discards the output of the run in progress, if any, and stops it at its next pause.
    void cancel();
    // True while a run goes on.
    bool running() const { return sink_ != nullptr; }

    // The directories of the last run that could not be read.
    const std::vector<UnreadableDirectory>& unreadableDirectories() const { return unreadable_; }

  private:
    const ListingSettings& settings_;
    Host& host_;
    FileSystem& fileSystem_;
    PrintState& state_;
    ListingSink* sink_ = nullptr;  // the run's, while it goes on
    std::vector<UnreadableDirectory> unreadable_;
};

}  // namespace ostrivel
