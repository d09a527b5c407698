// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/directory_block.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include "engine/listing/row_order.h"
#include "engine/listing/scan.h"

namespace ostrivel {

namespace {

// Below this many rows the sort takes a few milliseconds: not worth a thread.
constexpr std::size_t kSortAsideRows = 50000;

// The sort of a million rows takes a fifth of a second and makes no message pause; it runs on a
// thread of its own while the host is asked, as during a scan, whether a cancel is waiting, which
// lets a window handle its events meanwhile. Nothing else touches the rows during the sort.
void sortRows(RowStore& rows, SortOrder order, const Host& host) {
    if (rows.rows.size() < kSortAsideRows) {
        orderRows(rows, order);
        return;
    }
    std::atomic<bool> done{false};
    std::thread sorting([&] {
        orderRows(rows, order);
        done.store(true);
    });
    while (!done.load()) {
        (void)host.cancelPending();  // the cancel itself is taken at the first row's pause
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    sorting.join();
}

// Freeing a row costs as little as a few dozen nanoseconds, but a million of them take a
// twentieth of a second at best, and much more on a slower machine: long enough for a window to
// look frozen at the end of its run.
constexpr std::size_t kRowsFreedAtOnce = 16384;

// Gives back the rows and their room a slice at a time, asking the host between slices, as the
// sort does, whether a cancel is waiting: a window handles its events there. The release goes on
// either way; a small directory's rows go at once.
void releaseRows(RowStore& store, const Host& host) {
    std::vector<FileRow>& rows = store.rows;
    while (rows.size() > kRowsFreedAtOnce) {
        rows.erase(rows.end() - static_cast<std::ptrdiff_t>(kRowsFreedAtOnce), rows.end());
        (void)host.cancelPending();
    }
    rows.clear();
    if (rows.capacity() > kRowsFreedAtOnce) {
        rows.shrink_to_fit();
    }
}

}  // namespace

DirectoryBlock::DirectoryBlock(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                               ListingSink& sink, const bool& cancelled, Counts& totals)
    : settings_(settings),
      host_(host),
      fileSystem_(fileSystem),
      sink_(sink),
      cancelled_(cancelled),
      totals_(totals),
      collator_(Collator::forSystemLocale()),
      wanted_(settings.wantedFacts()) {
    // Before the first directory opens, so that every lookup of the run reads them.
    fileSystem_.askFor(wanted_);
}

OpenStatus DirectoryBlock::list(const SearchPath& path, ListingLevel level,
                                std::vector<UnreadableDirectory>& unreadable) {
    const OpenStatus status = listRows(path, level, unreadable);
    // The sink is done with the rows once the block has ended.
    releaseRows(rows_, host_);
    return status;
}

OpenStatus DirectoryBlock::listRows(const SearchPath& path, ListingLevel level,
                                    std::vector<UnreadableDirectory>& unreadable) {
    const ScanResult scan = scanDirectory(fileSystem_, path, settings_, wanted_, collator_, rows_,
                                          [this] { return host_.cancelPending(); });
    if (scan.stopped) {
        // The cancel that stopped the scan takes effect here; what the rows hold is never printed.
        host_.processEvents();
    }
    const OpenStatus status = statusShown(scan.status, path);
    const QString directory = directoryPart(path.text);
    const bool rowsFollow = status == OpenStatus::Opened && !settings_.directoriesOnly();
    // Sorted before the header, so a sink sees the rows in the order they follow: a directory
    // line goes to a new page with the whole of its first row.
    if (rowsFollow) {
        sortRows(rows_, settings_.sortOrder(), host_);
    }
    sink_.directory(
        {path, directory, level, status, rowsFollow, rowsFollow ? &rows_.rows : nullptr});

    if (status == OpenStatus::Unreadable) {
        unreadable.push_back({directory, scan.reason});
        sink_.problem({ReadProblem::Kind::Directory, scan.reason});
        blockEnd(Counts{});
        return status;
    }
    if (status == OpenStatus::NothingFound) {
        blockEnd(Counts{});
        return status;
    }
    if (rowsFollow && !handOverRows()) {
        return status;
    }
    tellWhatWasNotRead(directory, scan, unreadable);
    blockEnd(rows_.counts);
    return status;
}

// A directory that is not there is a directory that cannot be read, unless it is a directory
// the pattern names below the one in hand ("docs/*.txt"): then nothing there matches.
OpenStatus DirectoryBlock::statusShown(OpenStatus scanned, const SearchPath& path) {
    if (scanned != OpenStatus::Missing) {
        return scanned;
    }
    return path.userPattern.contains(u'/') ? OpenStatus::NothingFound : OpenStatus::Unreadable;
}

// Files without their details, and a directory read only in part, say so under what could be
// listed, rather than pass what was lost over in silence.
void DirectoryBlock::tellWhatWasNotRead(const QString& directory, const ScanResult& scan,
                                        std::vector<UnreadableDirectory>& unreadable) {
    if (scan.unread.files > 0) {
        unreadable.push_back({directory, scan.unread.reason, scan.unread.files});
        sink_.problem({ReadProblem::Kind::Details, scan.unread.reason, scan.unread.files});
    }
    if (!scan.reason.isEmpty()) {
        unreadable.push_back({directory, scan.reason});
        sink_.problem({ReadProblem::Kind::Rest, scan.reason});
    }
}

// False when the user cancelled before the last row.
bool DirectoryBlock::handOverRows() {
    for (const FileRow& row : rows_.rows) {
        host_.processEvents();
        if (cancelled_) {
            return false;
        }
        sink_.row(row);
    }
    return true;
}

// The subtotal, and the directory's counts into the run's totals; a cancel seen here leaves out
// both.
void DirectoryBlock::blockEnd(const Counts& counts) {
    host_.processEvents();
    if (cancelled_) {
        return;
    }
    sink_.subtotal(counts);
    totals_ += counts;
}

}  // namespace ostrivel
