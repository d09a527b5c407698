// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/scan.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/listing/row_order.h"
#include "engine/text/short_name.h"

namespace ostrivel {

namespace {

// A look at the stop check costs little next to the lookups of this many entries.
constexpr unsigned kEntriesBetweenStops = 256;

// The rows a full store moves into its new room between two looks at the stop check.
constexpr std::size_t kRowsMovedAtOnce = 16384;

// A full vector moves all its rows into new room at once: at half a million rows, the new room
// touched for the first time, that takes a thirtieth of a second or more without a pause. A big
// store's rows move a slice at a time instead, with a look at the stop check between slices,
// which lets a window handle its events. The move goes on whatever the check says; the scan
// stops at its own next look.
void makeRoom(std::vector<FileRow>& rows, const std::function<bool()>& stopEarly) {
    if (!stopEarly || rows.size() < rows.capacity() || rows.size() < kRowsMovedAtOnce) {
        return;  // there is room, or making it is quick
    }
    std::vector<FileRow> bigger;
    bigger.reserve(rows.capacity() * 2);
    for (FileRow& row : rows) {
        bigger.push_back(std::move(row));
        if (bigger.size() % kRowsMovedAtOnce == 0) {
            (void)stopEarly();
        }
    }
    rows.swap(bigger);
}

class Scan {
  public:
    Scan(FileSystem& fs, DirectoryEnumeration& dir, const ListingSettings& settings,
         FileFacts wanted, const Collator& collator, RowStore& store)
        : fs_(fs),
          dir_(dir),
          settings_(settings),
          wanted_(wanted),
          collator_(collator),
          store_(store),
          generateNames_(!dir.hasRealAlternateNames()) {}

    // False when `stopEarly` ended it.
    bool run(const std::function<bool()>& stopEarly) {
        DirEntry entry;
        for (unsigned seen = 1; dir_.next(entry); ++seen) {
            if (stopEarly && seen % kEntriesBetweenStops == 0 && stopEarly()) {
                return false;
            }
            if (generateNames_) {
                numbers_.noteExisting(entry.name);
            }
            if ((entry.attributes & kDirectory) == 0) {
                addRow(entry, stopEarly);
            }
        }
        // Both wait for the whole directory: a generated name must not be a real name that
        // comes later, and a short-name key needs the generated name. For a million rows they
        // take a second, so they too ask whether to stop as they go.
        return numberAlternateNames(stopEarly) && makeKeys(stopEarly);
    }

    const UnreadDetails& unread() const { return unread_; }

  private:
    void addRow(const DirEntry& entry, const std::function<bool()>& stopEarly) {
        FileInfo info = fs_.lookup(dir_, entry);
        if (info.status == FileInfo::Status::Vanished) {
            return;
        }
        FileRow row;
        row.setNames(entry.name, entry.alternateName);
        row.setRawName(entry.rawName);
        row.setType(info.type != EntryType::Unknown ? info.type : entry.type);
        if (info.status == FileInfo::Status::Ok) {
            row.setSize(info.size);
            row.setModified({info.mtime, info.mtimeNanoseconds});
            if (info.details && wanted_) {
                row.setDetails(std::move(info.details), wanted_);
            }
        } else {
            row.setDetailsUnread();
            if (unread_.files++ == 0) {
                unread_.reason = info.reason;
            }
        }
        fields_.push_back(settings_.sortField());
        keyMade_.push_back(false);
        row.setAttributes(entry.attributes);
        // An alternate name that the file system gives is taken as it is.
        if (generateNames_ && entry.alternateName.isEmpty() && !isShortName(entry.name)) {
            needNames_.push_back(store_.rows.size());
        }
        store_.counts.files += 1;
        store_.counts.bytes += static_cast<quint64>(row.sizeBytes());
        makeRoom(store_.rows, stopEarly);
        store_.rows.push_back(std::move(row));
    }

    static bool stopsAt(const std::function<bool()>& stopEarly, size_t done) {
        return stopEarly && (done + 1) % kEntriesBetweenStops == 0 && stopEarly();
    }

    bool numberAlternateNames(const std::function<bool()>& stopEarly) {
        for (size_t done = 0; done < needNames_.size(); ++done) {
            if (stopsAt(stopEarly, done)) {
                return false;
            }
            const size_t index = needNames_[done];
            FileRow& row = store_.rows[index];
            const auto generated = numbers_.next(row.name());
            row.setGeneratedAlternate(generated.number);
            if (fields_[index] == SortField::ShortName) {
                // The name is at hand: no need to form it again for the key.
                row.setSortKey(collator_.sortKey(generated.name));
                keyMade_[index] = true;
            }
        }
        return true;
    }

    bool makeKeys(const std::function<bool()>& stopEarly) {
        for (size_t i = 0; i < store_.rows.size(); ++i) {
            if (stopsAt(stopEarly, i)) {
                return false;
            }
            if (!keyMade_[i]) {
                store_.rows[i].setSortKey(sortKeyFor(store_.rows[i], fields_[i], collator_));
            }
        }
        return true;
    }

    FileSystem& fs_;
    DirectoryEnumeration& dir_;
    const ListingSettings& settings_;
    const FileFacts wanted_;
    const Collator& collator_;
    RowStore& store_;
    bool generateNames_;
    ShortNameNumbers numbers_;
    UnreadDetails unread_;
    std::vector<SortField> fields_;  // the sort field read for each row
    std::vector<bool> keyMade_;      // the row's key was made with its generated name
    std::vector<size_t> needNames_;  // rows whose alternate name is generated
};

}  // namespace

ScanResult scanDirectory(FileSystem& fs, const SearchPath& path, const ListingSettings& settings,
                         FileFacts wanted, const Collator& collator, RowStore& store,
                         const std::function<bool()>& stopEarly) {
    store.counts = {};
    OpenResult opened = fs.open(path, false);
    if (opened.status != OpenStatus::Opened) {
        return {opened.status, opened.reason, nullptr, {}};
    }
    store.rows.clear();
    Scan scan(fs, *opened.enumeration, settings, wanted, collator, store);
    const bool whole = scan.run(stopEarly);
    // The rows of one directory at a time: the room a big directory needed is given back.
    if (store.rows.capacity() > 2 * store.rows.size() + 4096) {
        store.rows.shrink_to_fit();
    }
    const QString readError = opened.enumeration->readError();
    return {OpenStatus::Opened, readError, std::move(opened.enumeration), scan.unread(), !whole};
}

}  // namespace ostrivel
