// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "engine/common/counts.h"
#include "engine/fs/directory_enumeration.h"
#include "engine/fs/search_path.h"
#include "engine/listing/file_row.h"

namespace ostrivel {

// Where a directory stands in a run: the chosen one, or one the walk found below it.
enum class ListingLevel { Top, Below };

// A directory of the listing, as the walk hands it on once its scan is done.
struct DirectoryHeader {
    const SearchPath& path;
    // The directory as its line shows it ("/home/a", "/" for the root).
    QString directory;
    ListingLevel level = ListingLevel::Top;
    // Opened (files matched), NothingFound (none did) or Unreadable (see the reason that follows).
    OpenStatus status = OpenStatus::Opened;
    // True when rows may follow: the directory opened and the run lists more than directories.
    // A directory whose matching entries are all directories ("." and ".." among them) has none.
    bool rowsFollow = false;
    // The rows that follow, in the order they follow, when they do: a sink that lays them out can
    // measure them all before the first arrives.
    const std::vector<FileRow>* rows = nullptr;
};

// Something of a directory that could not be read, said after its rows.
struct ReadProblem {
    enum class Kind {
        Directory,  // the directory itself: nothing of it is listed
        Details,    // `files` of its files have no size or date
        Rest,       // its reading stopped part way: the rows hold what came before
    };
    Kind kind = Kind::Directory;
    QString reason;  // the system's words
    qint64 files = 0;
};

// The line that says `problem` in the listing, with `thousands` grouping the count of files.
QString readProblemText(const ReadProblem& problem, QChar thousands);

// What the listing's walk produces, in the order it produces it: the run opens, starts, then for
// every directory in listing order its header, its rows in the chosen order, what could not be
// read and its subtotal; then the total, and the run finishes. A cancel seen by the walk ends
// the events where they stand (a directory in hand gets no subtotal, the run no total), and the
// run's cancel has aborted the sink. The page layout is one sink, each export format another:
// the order, the counts and the reasons are the walk's, whatever the output.
class ListingSink {
  public:
    virtual ~ListingSink() = default;

    // Opens the output for the listing of `top`. Throws EngineError when it cannot be opened;
    // nothing has been written then.
    virtual void open(const SearchPath& top) = 0;
    // True from open() until finish() or abort().
    virtual bool isOpen() const = 0;
    // What comes before the first directory (the first page's heading, a document's head).
    virtual void start() = 0;
    virtual void directory(const DirectoryHeader& header) = 0;
    virtual void row(const FileRow& row) = 0;
    virtual void problem(const ReadProblem& problem) = 0;
    virtual void subtotal(const Counts& counts) = 0;
    virtual void total(const Counts& totals) = 0;
    // Completes the output and hands it over. Throws EngineError with the system's reason.
    virtual void finish() = 0;
    // Discards the output: nothing of it reaches its destination. Only while isOpen().
    virtual void abort() = 0;
};

}  // namespace ostrivel
