// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/run/listing_engine.h"

#include <stdexcept>

#include "engine/fs/search_path.h"
#include "engine/run/listing_run.h"

namespace ostrivel {

ListingEngine::ListingEngine(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                             ReaderCount readers, FileSystem* shares)
    : settings_(settings), host_(host), fileSystem_(fileSystem, readAheadBounds(readers), shares) {}

void ListingEngine::run(ListingSink& sink) {
    if (running()) {
        throw std::logic_error("a listing run was started inside another");
    }
    // Whatever way the run ends, nothing read for it stays open or goes on being read.
    const ReadAheadRun reading(fileSystem_);
    const QString directory = settings_.directory();
    const QString pattern = settings_.filePattern();
    const SearchPath top = makeTopSearchPath(directory, pattern);
    state_ = {};
    unreadable_.clear();
    // The rows of one run at a time; the room a big directory needed goes with the run.
    DirectoryBlock block(settings_, host_, fileSystem_, sink, state_.cancelled, state_.totals);
    sink_ = &sink;
    try {
        ListingRun(settings_, host_, fileSystem_, state_, sink, block, unreadable_).execute(top);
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
