// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/run/listing_engine.h"

#include "engine/common/errors.h"
#include "engine/fs/search_path.h"
#include "engine/run/print_run.h"

namespace ostrivel {

ListingEngine::ListingEngine(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                             PrintState& state)
    : settings_(settings), host_(host), fileSystem_(fileSystem), state_(state) {}

void ListingEngine::run(ListingSink& sink) {
    // A second run asked for during a run (from inside one of its pauses) must not touch the
    // run in progress: refuse before anything changes.
    if (running()) {
        throw EngineError(engineText(kPrintingInProgress));
    }
    const QString directory = settings_.directory();
    const QString pattern = settings_.filePattern();
    const SearchPath top = makeTopSearchPath(directory, pattern);
    state_.cancelled = false;
    state_.totals = {};
    unreadable_.clear();
    // The rows of one run at a time; the room a big directory needed goes with the run.
    DirectoryBlock block(settings_, host_, fileSystem_, state_, sink);
    sink_ = &sink;
    try {
        PrintRun(settings_, host_, fileSystem_, state_, sink, block, unreadable_).execute(top);
    } catch (...) {
        sink_ = nullptr;
        throw;
    }
    sink_ = nullptr;
}

void ListingEngine::cancel() {
    if (sink_ != nullptr && sink_->isOpen()) {
        sink_->abort();
    }
    state_.cancelled = true;
}

}  // namespace ostrivel
