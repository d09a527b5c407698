#include "engine/print_run.h"

namespace ostrivel {

PrintRun::PrintRun(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                   PageWriter& writer, DirectoryBlock& block,
                   std::vector<UnreadableDirectory>& unreadable)
    : settings_(settings),
      host_(host),
      fileSystem_(fileSystem),
      writer_(writer),
      device_(writer.device()),
      block_(block),
      unreadable_(unreadable) {}

void PrintRun::execute(const SearchPath& top) {
    device_.setDocumentTitle(QStringLiteral("Directory of ") + top.text);
    device_.begin();
    try {
        printJob(top);
    } catch (...) {
        abandonJob();
        throw;
    }
}

void PrintRun::printJob(const SearchPath& top) {
    writer_.measure();
    host_.setStatusText(StatusPanel::Progress, QStringLiteral("Processing directory ") + top.text);
    host_.setStatusText(StatusPanel::Cancel, QStringLiteral("Cancel"));
    host_.refreshStatus();
    writer_.printPageHeading(top);
    block_.list(top, ListingLevel::Top, unreadable_);
    // Read only now, after the chosen directory's block: a change until here decides the walk.
    if (settings_.includeSubdirectories()) {
        walk(top);
    }
    if (writer_.state().cancelled) {
        // The cancel has already discarded the job.
        host_.setStatusText(StatusPanel::Progress, QStringLiteral("Printing canceled"));
    } else {
        writer_.printTotalLine(top);
        // A cancel delivered while the last page went out has aborted the job already.
        if (device_.printing()) {
            device_.finish();
        }
        host_.setStatusText(StatusPanel::Progress, QString());
    }
    host_.setStatusText(StatusPanel::Cancel, QString());
    host_.refreshStatus();
}

void PrintRun::walk(const SearchPath& top) {
    walkSubdirectories(fileSystem_, top, block_.collator(), *this, unreadable_);
}

bool PrintRun::carryOn() {
    host_.processMessages();
    return !writer_.state().cancelled;
}

bool PrintRun::cancelled() const {
    return writer_.state().cancelled;
}

void PrintRun::entering(const QString& parentText) {
    host_.setStatusText(StatusPanel::Progress,
                        QStringLiteral("Processing directory ") + parentText);
    host_.refreshStatus();
}

OpenStatus PrintRun::list(const SearchPath& sub) {
    return block_.list(sub, ListingLevel::Below, unreadable_);
}

// The error that brought us here is what the user must see, so a second failure while cleaning
// up is dropped rather than let it replace the first.
void PrintRun::abandonJob() noexcept {
    try {
        if (device_.printing()) {
            device_.abort();
        }
    } catch (...) {
    }
    try {
        host_.setStatusText(StatusPanel::Progress, QString());
        host_.setStatusText(StatusPanel::Cancel, QString());
        host_.refreshStatus();
    } catch (...) {
    }
}

}  // namespace ostrivel
