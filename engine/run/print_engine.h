// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/fs/file_system.h"
#include "engine/fs/read_ahead.h"
#include "engine/layout/page_device.h"
#include "engine/layout/page_sink.h"
#include "engine/layout/page_writer.h"
#include "engine/listing/directory_block.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/listing/print_state.h"
#include "engine/run/listing_engine.h"

namespace ostrivel {

// The listing and print engine as its front ends see it: print the listing, or run it into
// another sink, cancel it, and what the last run left behind. One engine lives as long as its
// front end; its PrintState carries over from run to run. Every collaborator is borrowed.
class PrintEngine {
  public:
    // `readers` read the directories ahead of the listing; by default the caller's thread reads
    // them alone. A run whose directory lies on a share reads it through `shares`, where one is
    // given (makeSharePosixFileSystem).
    PrintEngine(ListingSettings& settings, Host& host, PageDevice& device, FileSystem& fileSystem,
                ReaderCount readers = ReaderCount::callerOnly(), FileSystem* shares = nullptr);

    // Prints the listing of the chosen directory as one job. Throws EngineError ("Printing in
    // progress" while a job is open, so a second job never starts over the first); an error
    // after the job has opened aborts the job and clears the status bar first.
    void print();
    // The same listing into `sink` instead of onto pages; throws as print() does.
    void exportListing(ListingSink& sink);
    // Discards the open job, if any, and stops the run at its next message pause.
    void cancel();
    // True while a job is open or a run goes on.
    bool printing() const { return device_.printing() || listing_.running(); }

    PrintState& state() { return writer_.state(); }
    const PrintState& state() const { return writer_.state(); }
    // The directories of the last run that could not be read.
    const std::vector<UnreadableDirectory>& unreadableDirectories() const {
        return listing_.unreadableDirectories();
    }

  private:
    void runInto(ListingSink& sink);

    PageDevice& device_;
    ReadAheadFileSystem fileSystem_;
    PageWriter writer_;
    PageSink pages_;
    ListingEngine listing_;
};

}  // namespace ostrivel
