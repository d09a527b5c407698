// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/run/listing_run.h"

#include <QCoreApplication>

namespace ostrivel {

namespace {

// The progress text of the status bar and the command line's status line.
QString processingText(const QString& searchPath) {
    return QCoreApplication::translate("ostrivel::ListingRun", "Processing directory %1",
                                       "%1 is the folder and its pattern")
        .arg(searchPath);
}

}  // namespace

ListingRun::ListingRun(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                       RunState& state, ListingSink& sink, DirectoryBlock& block,
                       std::vector<UnreadableDirectory>& unreadable)
    : settings_(settings),
      host_(host),
      fileSystem_(fileSystem),
      state_(state),
      sink_(sink),
      block_(block),
      unreadable_(unreadable) {}

void ListingRun::execute(const SearchPath& top) {
    sink_.open(top);
    try {
        runListing(top);
    } catch (...) {
        abandonJob();
        throw;
    }
}

void ListingRun::runListing(const SearchPath& top) {
    host_.setStatusText(StatusPanel::Progress, processingText(top.text));
    host_.setStatusText(StatusPanel::Cancel,
                        QCoreApplication::translate("ostrivel::ListingRun", "Cancel"));
    host_.refreshStatus();
    sink_.start();
    block_.list(top, ListingLevel::Top, unreadable_);
    // Read only now, after the chosen directory's block: a change until here decides the walk.
    if (settings_.includeSubdirectories()) {
        walk(top);
    }
    if (state_.cancelled) {
        // The cancel has already discarded the output.
        host_.setStatusText(
            StatusPanel::Progress,
            QCoreApplication::translate("ostrivel::ListingRun", "Printing canceled"));
    } else {
        sink_.total(state_.totals);
        // A cancel delivered while the last page went out has aborted the output already.
        if (sink_.isOpen()) {
            sink_.finish();
        }
        host_.setStatusText(StatusPanel::Progress, QString());
    }
    host_.setStatusText(StatusPanel::Cancel, QString());
    host_.refreshStatus();
}

void ListingRun::walk(const SearchPath& top) {
    walkSubdirectories(fileSystem_, top, block_.collator(), *this, unreadable_);
}

bool ListingRun::carryOn() {
    host_.processEvents();
    return !state_.cancelled;
}

bool ListingRun::cancelled() const {
    return state_.cancelled;
}

void ListingRun::entering(const QString& parentText) {
    host_.setStatusText(StatusPanel::Progress, processingText(parentText));
    host_.refreshStatus();
}

OpenStatus ListingRun::list(const SearchPath& sub) {
    return block_.list(sub, ListingLevel::Below, unreadable_);
}

// The error that brought us here is what the user must see, so a second failure while cleaning
// up is dropped rather than let it replace the first.
void ListingRun::abandonJob() noexcept {
    try {
        if (sink_.isOpen()) {
            sink_.abort();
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
