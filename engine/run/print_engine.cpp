// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/run/print_engine.h"

#include "engine/common/errors.h"

namespace ostrivel {

PrintEngine::PrintEngine(ListingSettings& settings, Host& host, PageDevice& device,
                         FileSystem& fileSystem, ReaderCount readers, FileSystem* shares)
    : device_(device),
      fileSystem_(fileSystem, readAheadBounds(readers), shares),
      writer_(settings, host, device),
      pages_(settings, host, writer_),
      listing_(settings, host, fileSystem_, writer_.state()) {}

void PrintEngine::print() {
    runInto(pages_);
}

void PrintEngine::exportListing(ListingSink& sink) {
    runInto(sink);
}

void PrintEngine::runInto(ListingSink& sink) {
    // A second run asked for during a run (from inside one of its pauses) must not touch the
    // run in progress: refuse before anything changes.
    if (printing()) {
        throw EngineError(engineText(kPrintingInProgress));
    }
    // Whatever way the run ends, nothing read for it stays open or goes on being read.
    const ReadAheadRun reading(fileSystem_);
    listing_.run(sink);
}

void PrintEngine::cancel() {
    if (device_.printing() && !listing_.running()) {
        device_.abort();
    }
    listing_.cancel();
}

}  // namespace ostrivel
