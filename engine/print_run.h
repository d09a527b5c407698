#pragma once

#include <vector>

#include "engine/directory_block.h"
#include "engine/directory_walk.h"
#include "engine/file_system.h"
#include "engine/host.h"
#include "engine/listing_settings.h"
#include "engine/page_writer.h"
#include "engine/search_path.h"

namespace ostrivel {

// One print job from its opening to its end: the status texts, the heading, the chosen
// directory's block, the walk below it and the total line, then the job handed over; a cancel
// seen on the way leaves the job discarded, an error abandons it. Everything is borrowed, and
// what a run finds unreadable goes to `unreadable`.
class PrintRun : private SubdirectoryVisitor {
  public:
    PrintRun(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
             PageWriter& writer, DirectoryBlock& block,
             std::vector<UnreadableDirectory>& unreadable);

    // Opens the job and prints the listing of `top`. Throws EngineError; an error after the job
    // has opened aborts the job and clears the status bar first.
    void execute(const SearchPath& top);
    // Lists every subdirectory below `top`, as the run does after the chosen directory's block.
    void walk(const SearchPath& top);

  private:
    void printJob(const SearchPath& top);
    // Ends an open job after an error: aborts it if still printing and clears the status bar.
    void abandonJob() noexcept;

    bool carryOn() override;
    bool cancelled() const override;
    void entering(const QString& parentText) override;
    OpenStatus list(const SearchPath& sub) override;

    const ListingSettings& settings_;
    Host& host_;
    FileSystem& fileSystem_;
    PageWriter& writer_;
    PageDevice& device_;
    DirectoryBlock& block_;
    std::vector<UnreadableDirectory>& unreadable_;
};

}  // namespace ostrivel
