// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/fs/file_system.h"
#include "engine/fs/search_path.h"
#include "engine/listing/directory_block.h"
#include "engine/listing/directory_walk.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/run/run_state.h"

namespace ostrivel {

// One run from the opening of its output to its end: the status texts, the start, the chosen
// directory's block, the walk below it and the total, then the output handed over; a cancel
// seen on the way leaves the output discarded, an error abandons it. Everything is borrowed,
// and what a run finds unreadable goes to `unreadable`.
class ListingRun : private SubdirectoryVisitor {
  public:
    ListingRun(const ListingSettings& settings, Host& host, FileSystem& fileSystem, RunState& state,
               ListingSink& sink, DirectoryBlock& block,
               std::vector<UnreadableDirectory>& unreadable);

    // Opens the output and lists `top` into it. Throws EngineError; an error after the output
    // has opened aborts it and clears the status bar first.
    void execute(const SearchPath& top);
    // Lists every subdirectory below `top`, as the run does after the chosen directory's block.
    void walk(const SearchPath& top);

  private:
    void runListing(const SearchPath& top);
    // Ends an open output after an error: aborts it if still open and clears the status bar.
    void abandonJob() noexcept;

    bool carryOn() override;
    bool cancelled() const override;
    void entering(const QString& parentText) override;
    OpenStatus list(const SearchPath& sub) override;

    const ListingSettings& settings_;
    Host& host_;
    FileSystem& fileSystem_;
    RunState& state_;
    ListingSink& sink_;
    DirectoryBlock& block_;
    std::vector<UnreadableDirectory>& unreadable_;
};

}  // namespace ostrivel
