// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/print_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "cli/cancel_signals.h"
#include "cli/locale_paper.h"
#include "cli/option_settings.h"
#include "cli/printing_font.h"
#include "cli/terminal_host.h"
#include "engine/common/errors.h"
#include "engine/fs/file_system.h"
#include "engine/text/locale_separators.h"
#include "engine/text/path_text.h"
#include "job/listing_job.h"

namespace ostrivel::cli {

namespace {

void complain(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.toLocal8Bit().constData());
}

// The working directory, which need not be UTF-8.
QString currentDirectory() {
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    return cwd ? pathFromBytes(QByteArray(cwd.get())) : QDir::currentPath();
}

// The directory to list as an absolute path, or nullopt after saying why it cannot be listed.
std::optional<QString> directoryToList(const CliOptions& options) {
    const QString given = options.directory.isEmpty() ? QStringLiteral(".") : options.directory;
    struct stat info {};
    if (::stat(bytesFromPath(given).constData(), &info) != 0) {
        complain(
            QCoreApplication::translate("ostrivel::cli::PrintCommand", "cannot access '%1': %2")
                .arg(displayPath(given), errnoText(errno)));
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode)) {
        complain(
            QCoreApplication::translate("ostrivel::cli::PrintCommand", "'%1' is not a directory")
                .arg(displayPath(given)));
        return std::nullopt;
    }
    return QDir::cleanPath(given.startsWith(u'/') ? given : currentDirectory() + u'/' + given);
}

std::optional<QString> fontToUse(const CliOptions& options) {
    if (!options.font) {
        return defaultFontFamily();
    }
    std::optional<QString> family = installedFamily(*options.font);
    if (!family) {
        complain(QCoreApplication::translate(
                     "ostrivel::cli::PrintCommand",
                     "no font family named '%1' is installed (see fc-list : family)")
                     .arg(*options.font));
    }
    return family;
}

PrintJobOptions jobOptions(const CliOptions& options) {
    PrintJobOptions job;
    if (!options.outputFile.isEmpty()) {
        job.destination = JobDestination::File;
        job.fileName = options.outputFile;
    } else if (!options.queue.isEmpty()) {
        job.destination = JobDestination::Queue;
        job.queue = options.queue;
    }
    // A file is printable to its edges; a queue's job takes its sheet and margins from the queue
    // when it opens: the paper asked for, or else the queue's own, not the locale's.
    job.pageLayout = QPageLayout(QPageSize(options.paper.value_or(localePaper())),
                                 options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF());
    job.sheetFromQueue = job.destination != JobDestination::File;
    job.paperAsked = options.paper.has_value();
    job.resolution = options.resolution;
    return job;
}

QString directoriesSummary(const std::vector<const UnreadableDirectory*>& directories) {
    const UnreadableDirectory& first = *directories.front();
    if (directories.size() == 1) {
        return QCoreApplication::translate("ostrivel::cli::PrintCommand",
                                           "1 directory could not be read: %1 (%2)")
            .arg(first.path, first.reason);
    }
    const auto count = static_cast<int>(directories.size());
    return QCoreApplication::translate("ostrivel::cli::PrintCommand",
                                       "%n directories could not be read, the first: %1 (%2)",
                                       nullptr, count)
        .arg(first.path, first.reason);
}

QString filesSummary(const std::vector<const UnreadableDirectory*>& directories) {
    qint64 files = 0;
    for (const UnreadableDirectory* d : directories) {
        files += d->files;
    }
    const UnreadableDirectory& first = *directories.front();
    if (files == 1) {
        return QCoreApplication::translate("ostrivel::cli::PrintCommand",
                                           "the details of 1 file could not be read: %1 (%2)")
            .arg(first.path, first.reason);
    }
    const auto count = static_cast<int>(std::min<qint64>(files, std::numeric_limits<int>::max()));
    return QCoreApplication::translate(
               "ostrivel::cli::PrintCommand",
               "the details of %n files could not be read, the first in: %1 (%2)", nullptr, count)
        .arg(first.path, first.reason);
}

// One line for everything the listing could not read: directories, then files whose details
// are missing from their rows.
int unreadableSummary(const std::vector<UnreadableDirectory>& unreadable) {
    std::vector<const UnreadableDirectory*> directories;
    std::vector<const UnreadableDirectory*> withFiles;
    for (const UnreadableDirectory& u : unreadable) {
        (u.files == 0 ? directories : withFiles).push_back(&u);
    }
    QStringList parts;
    if (!directories.empty()) {
        parts << directoriesSummary(directories);
    }
    if (!withFiles.empty()) {
        parts << filesSummary(withFiles);
    }
    complain(parts.join(QStringLiteral("; ")));
    return kExitUnreadable;
}

// What a run's end means for the command line: its messages, and its exit code.
int exitCodeOf(const CliOptions& options, const CancelSignals& cancelSignals, TerminalHost& host,
               const JobOutcome& outcome) {
    host.clearStatusLine();
    switch (outcome.error) {
        case JobOutcome::Error::None:
            break;
        case JobOutcome::Error::ReaderGone:
            return kExitReaderGone;  // nobody is left to read a message
        case JobOutcome::Error::HandOverStopped:
            complain(outcome.message);
            return kExitCanceled;
        case JobOutcome::Error::Refused:
        case JobOutcome::Error::Failed:
            complain(outcome.reason.isEmpty() ? outcome.message : outcome.reason);
            return kExitFailure;
    }
    if (outcome.cancelled) {
        complain(QCoreApplication::translate("ostrivel::cli::PrintCommand", "Printing canceled"));
        return kExitCanceled;
    }
    // Said once, after the listing, and no failure: every name is in the listing.
    if (!outcome.missingCharacters.isEmpty()) {
        complain(outcome.missingCharacters);
    }
    // A cancel that came while the finished listing was put in place: that is not undone.
    if (cancelSignals.raised()) {
        complain(
            options.queue.isEmpty() && !options.outputFile.isEmpty()
                ? QCoreApplication::translate("ostrivel::cli::PrintCommand",
                                              "too late to cancel: the listing was already written")
                : QCoreApplication::translate(
                      "ostrivel::cli::PrintCommand",
                      "too late to cancel: the job was already handed to the "
                      "printing system"));
    }
    if (!outcome.unreadable.empty()) {
        return unreadableSummary(outcome.unreadable);
    }
    return kExitOk;
}

// What a share is read through: reader processes, whose reads wait for the share no longer than
// the run's time limit and end at a signal, so a share that stops answering holds neither.
std::unique_ptr<FileSystem> shareFileSystem(const CliOptions& options,
                                            const CancelSignals& cancelSignals) {
    return makeSharePosixFileSystem({std::chrono::seconds(options.serverTimeout),
                                     [&cancelSignals] { return cancelSignals.raised(); }});
}

// The run the options ask for: the pages (a PDF file or a queue), or an export in its format.
JobRequest requestOf(const CliOptions& options) {
    const ExportFormat format = options.format.value_or(ExportFormat::Pdf);
    if (format == ExportFormat::Pdf) {
        return JobRequest::print(jobOptions(options));
    }
    return JobRequest::exportTo(format, jobOptions(options));
}

}  // namespace

int runPrintCommand(const CliOptions& options, CancelSignals& cancelSignals) {
    const std::optional<QString> directory = directoryToList(options);
    if (!directory) {
        return kExitFailure;
    }
    const bool pages = options.format.value_or(ExportFormat::Pdf) == ExportFormat::Pdf;
    // The font is the pages' alone.
    const std::optional<QString> font = pages ? fontToUse(options) : QString();
    if (!font) {
        return kExitFailure;
    }

    OptionSettings settings(options, *directory, *font);
    TerminalHost host(cancelSignals, localeSeparators(QLocale::system()));
    const std::unique_ptr<FileSystem> fileSystem = makePosixFileSystem();
    const std::unique_ptr<FileSystem> shares = shareFileSystem(options, cancelSignals);
    ListingJob job(settings, host, *fileSystem, options.jobs, shares.get());
    // A signal also stops a hand-over that waits for the printing system or a reader.
    job.setCancelCheck([&cancelSignals] { return cancelSignals.raised(); });
    job.setServerTimeout(std::chrono::seconds(options.serverTimeout));
    host.setCancel([&job] { job.cancel(); });
    const JobOutcome outcome = job.run(requestOf(options));
    return exitCodeOf(options, cancelSignals, host, outcome);
}

}  // namespace ostrivel::cli
