// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/fs/file_system.h"
#include "engine/layout/page_device.h"
#include "engine/layout/page_sink.h"
#include "engine/layout/page_state.h"
#include "engine/layout/page_writer.h"
#include "engine/listing/directory_block.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/run/listing_engine.h"
#include "engine/run/run_state.h"

namespace ostrivel::testing {

// The listing on pages wired as the listing job wires it, on a page device of the test's choice
// (a recording device, the PDF writer on a file of the test's own): the one engine, and the pages'
// writer and sink over the device.
struct PagesRun {
    PagesRun(const ListingSettings& settings, Host& host, PageDevice& device,
             FileSystem& fileSystem, ReaderCount jobs = ReaderCount::callerOnly(),
             FileSystem* shares = nullptr)
        : engine(settings, host, fileSystem, jobs, shares),
          writer(settings, host, device),
          pages(settings, host, writer) {}

    // The listing on the pages, as a print or a preview runs it.
    void print() { engine.run(pages); }
    // The same walk into another sink, as an export runs it.
    void runInto(ListingSink& sink) { engine.run(sink); }
    void cancel() { engine.cancel(); }
    bool running() const { return engine.running(); }

    RunState& runState() { return engine.state(); }
    const std::vector<UnreadableDirectory>& unreadableDirectories() const {
        return engine.unreadableDirectories();
    }
    PageState& pageState() { return writer.state(); }

    ListingEngine engine;
    PageWriter writer;
    PageSink pages;
};

}  // namespace ostrivel::testing
