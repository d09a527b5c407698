#include "engine/errors.h"
#include "engine/page_geometry.h"
#include "engine/print_engine.h"
#include "engine/text_format.h"

namespace ostrivel {

void PrintEngine::print() {
    // A second print asked for during a run (from inside one of its pauses) must not touch the
    // run in progress: refuse before anything changes.
    if (device_.printing()) {
        throw EngineError(QString::fromLatin1(kPrintingInProgress));
    }
    const QString directory = settings_.directory();
    const QString pattern = settings_.filePattern();
    const SearchPath top = makeTopSearchPath(directory, pattern);
    state_.cancelled = false;
    unreadable_.clear();
    device_.setDocumentTitle(QStringLiteral("Directory of ") + top.text);
    device_.begin();
    try {
        runJob(top);
    } catch (...) {
        abandonJob();
        throw;
    }
}

void PrintEngine::runJob(const SearchPath& top) {
    measure();
    host_.setStatusText(0, QStringLiteral("Processing directory ") + top.text);
    host_.setStatusText(1, QStringLiteral("Cancel"));
    host_.refreshStatus();
    printPageHeading(top);
    listDirectory(top);
    // Read only now, after the chosen directory's block: a change until here decides the walk.
    if (settings_.includeSubdirectories()) {
        walkSubdirectories(top);
    }
    if (state_.cancelled) {
        // The cancel has already discarded the job.
        host_.setStatusText(0, QStringLiteral("Printing canceled"));
    } else {
        printTotalLine(top);
        // A cancel delivered while the last page went out has aborted the job already.
        if (device_.printing()) {
            device_.finish();
        }
        host_.setStatusText(0, QString());
    }
    host_.setStatusText(1, QString());
    host_.refreshStatus();
}

void PrintEngine::printTotalLine(const SearchPath& top) {
    state_.curY += state_.lineHeight;
    newPageIfAtBottom(top);
    state_.curX = leftMargin(state_);
    device_.setBold(true);
    device_.drawText(
        state_.curX, state_.curY,
        QStringLiteral("Total: ") + countsText(state_.totals, host_.separators().thousands));
    device_.setBold(false);
}

// The error that brought us here is what the user must see, so a second failure while cleaning
// up is dropped rather than let it replace the first.
void PrintEngine::abandonJob() noexcept {
    try {
        if (device_.printing()) {
            device_.abort();
        }
    } catch (...) {
    }
    try {
        host_.setStatusText(0, QString());
        host_.setStatusText(1, QString());
        host_.refreshStatus();
    } catch (...) {
    }
}

void PrintEngine::cancel() {
    if (device_.printing()) {
        device_.abort();
    }
    state_.cancelled = true;
}

}  // namespace ostrivel
