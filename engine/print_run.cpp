#include "engine/errors.h"
#include "engine/page_geometry.h"
#include "engine/print_engine.h"
#include "engine/text_format.h"

namespace ostrivel {

void PrintEngine::cmdPrintClick() {
    if (!dialog_.execute()) {
        return;
    }
    // A second Print confirmed during a run (from inside one of its pauses) must not touch the
    // run in progress: refuse before anything changes.
    if (device_.printing()) {
        throw EngineError(QString::fromLatin1(kPrintingInProgress));
    }
    const QString directory = settings_.directory();
    const QString pattern = settings_.filePattern();
    const SearchPath top = makeTopSearchPath(directory, pattern);
    state_.Canceled = false;
    unreadable_.clear();
    device_.setDocumentTitle(QStringLiteral("Directory of ") + top.text);
    device_.beginDoc();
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
    PageHeading(top);
    GetFiles(top);
    // Read only now, after the chosen directory's block: a change until here decides the walk.
    if (settings_.includeSubdirectories()) {
        GetDirs(top);
    }
    if (state_.Canceled) {
        // The cancel click has already discarded the job.
        host_.setStatusText(0, QStringLiteral("Printing canceled"));
    } else {
        printTotalLine(top);
        // A cancel delivered while the last page went out has aborted the job already.
        if (device_.printing()) {
            device_.endDoc();
        }
        host_.setStatusText(0, QString());
    }
    host_.setStatusText(1, QString());
    host_.refreshStatus();
}

void PrintEngine::printTotalLine(const SearchPath& top) {
    state_.CurY += state_.LineHeight;
    newPageIfAtBottom(top);
    state_.CurX = leftMargin(state_);
    device_.setBold(true);
    device_.textOut(
        state_.CurX, state_.CurY,
        QStringLiteral("Total: ") + countsText(state_.Totals, host_.separators().thousands));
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

void PrintEngine::Status1MouseDown(int x) {
    if (x <= statusPanelWidth) {
        return;
    }
    if (device_.printing()) {
        device_.abort();
    }
    state_.Canceled = true;
    host_.showInformation(QString::number(x));
}

}  // namespace ostrivel
