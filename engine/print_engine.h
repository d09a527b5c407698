#pragma once

#include <QString>
#include <vector>

#include "engine/collation.h"
#include "engine/directory_enumeration.h"
#include "engine/file_row.h"
#include "engine/host.h"
#include "engine/listing_settings.h"
#include "engine/page_device.h"
#include "engine/print_state.h"
#include "engine/search_path.h"

namespace ostrivel {

// A directory that could not be read during a run, as the run printed it.
struct UnreadableDirectory {
    QString path;
    QString reason;
};

// The listing and print engine: the print run, its cancel, and the routines that print
// the heading, a directory block and the walk below it. One engine lives as long as its front
// end; its PrintState carries over from run to run. Every collaborator is borrowed.
class PrintEngine {
  public:
    PrintEngine(ListingSettings& settings, Host& host, PageDevice& device, FileSystem& fileSystem);

    // Prints the listing of the chosen directory as one job. Throws EngineError ("Printing in
    // progress" while a job is open, so a second job never starts over the first); an error
    // after the job has opened aborts the job and clears the status bar first.
    void print();
    // Discards the open job, if any, and stops the run at its next message pause.
    void cancel();
    // True while a job is open.
    bool printing() const { return device_.printing(); }

    void printPageHeading(const SearchPath& path);
    // Lists one directory as its block and tells how its scan opened it.
    OpenStatus listDirectory(const SearchPath& path);
    void walkSubdirectories(const SearchPath& path);

    PrintState& state() { return state_; }
    const PrintState& state() const { return state_; }
    // The directories of the last run that could not be read.
    const std::vector<UnreadableDirectory>& unreadableDirectories() const { return unreadable_; }

  private:
    // The run from the open job on: measurement, status texts, heading, listing, total line.
    void runJob(const SearchPath& top);
    // Fills the page metrics and resets the page number and totals for a job just opened.
    void measure();
    void measureLongNameWidth();
    void printTotalLine(const SearchPath& top);
    // Ends an open job after an error: aborts it if still printing and clears the status bar.
    void abandonJob() noexcept;

    // The directory block (directory_block.cpp).
    int columnsRule() const;
    void printReasonLine(const SearchPath& path, const QString& text);
    void noteReadError(const SearchPath& path, const QString& reason);
    bool printRows(const SearchPath& path, int numColumns);
    void printRow(const FileRow& row, QChar thousands);
    void blockEnd(const SearchPath& path, const Counts& counts);
    // A line that would stand at or below the bottom limit goes to a new page under a heading
    // naming `path`; every line that moves down the page, the total line included, asks first.
    void newPageIfAtBottom(const SearchPath& path);

    ListingSettings& settings_;
    Host& host_;
    PageDevice& device_;
    FileSystem& fileSystem_;
    Collator collator_;
    PrintState state_;
    RowStore rows_;
    std::vector<UnreadableDirectory> unreadable_;
};

}  // namespace ostrivel
