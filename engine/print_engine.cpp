#include "engine/print_engine.h"

#include "engine/errors.h"
#include "engine/print_run.h"
#include "engine/search_path.h"

namespace ostrivel {

PrintEngine::PrintEngine(ListingSettings& settings, Host& host, PageDevice& device,
                         FileSystem& fileSystem, int jobs)
    : settings_(settings),
      host_(host),
      device_(device),
      fileSystem_(fileSystem, readAheadBounds(jobs)),
      writer_(settings, host, device),
      block_(settings, host, fileSystem_, writer_) {}

void PrintEngine::print() {
    // A second print asked for during a run (from inside one of its pauses) must not touch the
    // run in progress: refuse before anything changes.
    if (device_.printing()) {
        throw EngineError(QString::fromLatin1(kPrintingInProgress));
    }
    const QString directory = settings_.directory();
    const QString pattern = settings_.filePattern();
    const SearchPath top = makeTopSearchPath(directory, pattern);
    writer_.state().cancelled = false;
    unreadable_.clear();
    // Whatever way the run ends, nothing read for it stays open or goes on being read.
    const ReadAheadRun reading(fileSystem_);
    PrintRun(settings_, host_, fileSystem_, writer_, block_, unreadable_).execute(top);
}

void PrintEngine::cancel() {
    if (device_.printing()) {
        device_.abort();
    }
    writer_.state().cancelled = true;
}

}  // namespace ostrivel
