// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include "engine/fs/file_system.h"
#include "engine/layout/page_sink.h"
#include "engine/layout/page_state.h"
#include "engine/layout/page_writer.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/run/listing_engine.h"
#include "engine/run/run_state.h"
#include "job/job_outcome.h"
#include "job/job_request.h"
#include "pdf/pdf_page_device.h"
#include "print/print_job.h"

namespace ostrivel {

// A listing job: what every front end runs a print, a preview or an export through. The front
// end describes the run (JobRequest) and reads how it ended (JobOutcome); the job wires the
// engine's parts itself: the walk over the read-ahead file system, the pages on the PDF writer,
// the export sinks, and the print job whose file every kind of run writes. It refuses a second
// run while one goes on, whatever either's kind. One job lives as long as its front end; the
// settings, host and file systems are borrowed.
class ListingJob {
  public:
    // `readers` read the directories ahead of the listing (by default the caller's thread alone);
    // a run whose directory lies on a share reads it through `shares`, where one is given.
    ListingJob(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
               ReaderCount readers = ReaderCount::callerOnly(), FileSystem* shares = nullptr);
    ListingJob(const ListingJob&) = delete;
    ListingJob& operator=(const ListingJob&) = delete;

    // Runs `request` to its end. Errors come back in the outcome, never as exceptions; a run
    // asked for while another goes on (from inside one of its pauses) is refused before anything
    // of the run in progress changes.
    JobOutcome run(const JobRequest& request);
    // Discards the output of the run in progress and stops it at its next pause, and stops a
    // hand-over that is waiting for the printing system or a reader. From the run's thread.
    void cancel();
    // True from the start of a run to its end, its hand-over included.
    bool running() const { return running_; }

    // The check that a hand-over and a queue's lookup poll while they wait: true when the user
    // has cancelled (a front end's signals, say).
    void setCancelCheck(std::function<bool()> cancelled) {
        job_.setCancelCheck(std::move(cancelled));
    }
    // How long the print server may keep a job waiting, at its opening and hand-over together.
    void setServerTimeout(std::chrono::milliseconds timeout) { job_.setServerTimeout(timeout); }
    // Where the hand-over of a finished job runs (a thread of the window's own, say); the
    // calling thread when none is set.
    void setHandOverRunner(PrintJob::HandOverRunner runner) { runner_ = std::move(runner); }
    // Called on the run's thread as a job's hand-over to a printer queue begins, to say so.
    void setQueueHandOverNotice(std::function<void()> notice) { notice_ = std::move(notice); }

    // How the last run went, and where its pages stood: read while a run goes on too.
    const RunState& runState() const { return engine_.state(); }
    const PageState& pageState() const { return writer_.state(); }

  private:
    void runInto(const JobRequest& request);
    void handOver(const std::function<void()>& deliver);
    JobOutcome outcomeOfRun(const JobRequest& request);

    const ListingSettings& settings_;
    Host& host_;
    ListingEngine engine_;
    // Before the device that writes it, so the device (which discards an open job) goes first.
    PrintJob job_;
    PdfPageDevice device_{job_};
    PageWriter writer_;
    PageSink pages_;
    PrintJob::HandOverRunner runner_;
    std::function<void()> notice_;
    bool running_ = false;
};

}  // namespace ostrivel
