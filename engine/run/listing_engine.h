// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/fs/file_system.h"
#include "engine/listing/directory_block.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/read_ahead/read_ahead.h"
#include "engine/run/run_state.h"

namespace ostrivel {

// The listing's walk, run into a sink of the caller's choice (the pages, an export): the
// directories read ahead while the walk goes, one run at a time, a cancel that discards the
// run's output, and how the last run went (its state, what it could not read). One engine lives
// as long as its front end's job; the settings, host and file system are borrowed.
class ListingEngine {
  public:
    // `readers` read the directories ahead of the listing; by default the caller's thread reads
    // them alone. A run whose directory lies on a share reads it through `shares`, where one is
    // given (makeSharePosixFileSystem).
    ListingEngine(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                  ReaderCount readers = ReaderCount::callerOnly(), FileSystem* shares = nullptr);

    // Lists the chosen directory, and the tree below it when asked, into `sink`. Throws
    // EngineError; an error after the sink has opened aborts it and clears the status bar first.
    // A run is never started from inside another's pause: the job that owns the engine refuses
    // that first, so here it is a fault of the caller's (std::logic_error), and the run in
    // progress is left as it was.
    void run(ListingSink& sink);
    // Discards the output of the run in progress, if any, and stops it at its next pause.
    void cancel();
    // True while a run goes on, from before its output opens until after it is handed over.
    bool running() const { return sink_ != nullptr; }

    RunState& state() { return state_; }
    const RunState& state() const { return state_; }
    // The directories of the last run that could not be read.
    const std::vector<UnreadableDirectory>& unreadableDirectories() const { return unreadable_; }

  private:
    const ListingSettings& settings_;
    Host& host_;
    ReadAheadFileSystem fileSystem_;
    RunState state_;
    ListingSink* sink_ = nullptr;  // the run's, while it goes on
    std::vector<UnreadableDirectory> unreadable_;
};

}  // namespace ostrivel
