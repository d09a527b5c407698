// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/listing_job.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <exception>
#include <memory>

#include "engine/common/errors.h"
#include "exports/make_export_sink.h"
#include "pdf/missing_characters.h"
#include "print/common/print_error.h"

namespace ostrivel {

namespace {

JobOutcome errorOutcome(JobOutcome::Error error, const QString& message,
                        const QString& reason = {}) {
    JobOutcome outcome;
    outcome.error = error;
    outcome.message = message;
    outcome.reason = reason;
    return outcome;
}

}  // namespace

ListingJob::ListingJob(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                       ReaderCount readers, FileSystem* shares)
    : settings_(settings),
      host_(host),
      engine_(settings, host, fileSystem, readers, shares),
      writer_(settings, host, device_),
      pages_(settings, host, writer_) {
    // The document says the time its heading says: the front end's clock.
    device_.setClock([&host] { return host.now(); });
    job_.setHandOverRunner([this](const std::function<void()>& deliver) { handOver(deliver); });
}

// The one place a second run is refused: every kind of run starts here, and nothing of the run in
// progress (its job's options, its kept preview) is touched before the refusal.
JobOutcome ListingJob::run(const JobRequest& request) {
    if (running_) {
        return errorOutcome(JobOutcome::Error::Refused, engineText(kPrintingInProgress));
    }
    running_ = true;
    const auto done = qScopeGuard([this] {
        job_.setKeepFinished(false);
        running_ = false;
    });
    job_.setOptions(request.file);
    job_.setKeepFinished(request.kind == JobRequest::Kind::Preview);
    try {
        runInto(request);
    } catch (const ReaderGone& gone) {
        return errorOutcome(JobOutcome::Error::ReaderGone, gone.message(), gone.reason());
    } catch (const PrintCanceled& stopped) {
        JobOutcome outcome = outcomeOfRun(request);
        outcome.error = JobOutcome::Error::HandOverStopped;
        outcome.message = stopped.message();
        return outcome;
    } catch (const EngineError& error) {
        return errorOutcome(JobOutcome::Error::Failed, error.message(), error.reason());
    } catch (const std::exception& error) {
        return errorOutcome(JobOutcome::Error::Failed, QString::fromLocal8Bit(error.what()));
    }
    return outcomeOfRun(request);
}

void ListingJob::runInto(const JobRequest& request) {
    if (request.kind == JobRequest::Kind::Export) {
        const std::unique_ptr<ExportSink> sink =
            makeExportSink(request.format, settings_, host_, job_);
        engine_.run(*sink);
        return;
    }
    engine_.run(pages_);
}

JobOutcome ListingJob::outcomeOfRun(const JobRequest& request) {
    JobOutcome outcome;
    outcome.cancelled = engine_.state().cancelled;
    outcome.delivered = job_.delivered();
    outcome.finished = job_.takeFinished();
    outcome.totals = engine_.state().totals;
    outcome.unreadable = engine_.unreadableDirectories();
    if (request.kind != JobRequest::Kind::Export) {
        outcome.pages = writer_.state().pageNum;
        outcome.missingCharacters = pdf::missingCharactersNotice(device_.missingCharacters());
    }
    outcome.queue = job_.resolvedQueue();
    return outcome;
}

void ListingJob::handOver(const std::function<void()>& deliver) {
    if (notice_ && job_.options().destination != JobDestination::File) {
        notice_();
    }
    if (runner_) {
        runner_(deliver);
    } else {
        deliver();
    }
}

void ListingJob::cancel() {
    engine_.cancel();
    job_.cancelHandOver();
}

}  // namespace ostrivel
