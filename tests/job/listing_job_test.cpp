// SPDX-License-Identifier: GPL-3.0-or-later
// The listing job as both front ends run it: every kind of run through the one façade, on a
// temporary tree and the real PDF writer and print job; the one refusal of a second run from a
// pause of a first, whatever the kinds; a cancel from a pause, and an error, leaving nothing.
#include "job/listing_job.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/common/errors.h"
#include "engine/fs/file_system.h"
#include "exports/make_export_sink.h"
#include "pdf/pdf_page_device.h"
#include "print/finished_job.h"
#include "print/print_job.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/gui_application.h"
#include "tests/support/pages_run.h"
#include "tests/support/temp_files.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

using Kind = JobRequest::Kind;

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Print:
            return "print";
        case Kind::Preview:
            return "preview";
        case Kind::Export:
            return "export";
    }
    return "?";
}

PrintJobOptions toFile(const QString& path) {
    PrintJobOptions file;
    file.destination = JobDestination::File;
    file.fileName = path;
    file.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    file.resolution = 600;
    return file;
}

// A run of `kind` whose output would go to `path`: the pages to a PDF file or a preview, or a
// CSV export.
JobRequest requestOf(Kind kind, const QString& path) {
    switch (kind) {
        case Kind::Print:
            return JobRequest::print(toFile(path));
        case Kind::Preview:
            return JobRequest::preview(toFile(path));
        case Kind::Export:
            break;
    }
    return JobRequest::exportTo(ExportFormat::Csv, toFile(path));
}

// A small tree on the disk, a job over the system's file system and settings that list it all,
// with an output folder of its own for each run's file.
struct JobRig {
    JobRig() {
        ensureGuiApplication();
        tree.dir("docs");
        tree.file("alpha.txt", 1200, QDateTime(QDate(1997, 3, 5), QTime(14, 7)));
        tree.file("beta.txt", 34, QDateTime(QDate(1997, 3, 5), QTime(14, 7)));
        tree.file("docs/gamma.txt", 5, QDateTime(QDate(1997, 3, 5), QTime(14, 7)));
        settings.dir = tree.rootText();
    }

    QString output(const char* name) const {
        return QDir(out.path()).filePath(QLatin1String(name));
    }
    QStringList outputEntries() const { return folderEntries(out.path()); }

    TempTree tree;
    QTemporaryDir out;
    FakeSettings settings;
    FakeHost host;
    std::unique_ptr<FileSystem> fileSystem = makePosixFileSystem();
    ListingJob job{settings, host, *fileSystem};
};

// The same run wired by hand, part by part, as the front ends did before they had the job: the
// job must change nothing of what reaches the file.
QByteArray handWired(JobRig& rig, Kind kind, const QString& path) {
    PrintJob printJob(toFile(path));
    PdfPageDevice device(printJob);
    device.setClock([&rig] { return rig.host.now(); });
    PagesRun run(rig.settings, rig.host, device, *rig.fileSystem);
    if (kind == Kind::Export) {
        const std::unique_ptr<ExportSink> sink =
            makeExportSink(ExportFormat::Csv, rig.settings, rig.host, printJob);
        run.runInto(*sink);
    } else {
        run.print();
    }
    return fileContents(path);
}

struct KindName {
    std::string operator()(const ::testing::TestParamInfo<Kind>& row) const {
        return kindName(row.param);
    }
};

class EveryKind : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryKind, RunsThroughTheJobAsItDidWiredByHand) {
    const Kind kind = GetParam();
    JobRig rig;
    const QString path = rig.output("listing.out");

    JobOutcome outcome = rig.job.run(requestOf(kind, path));

    EXPECT_EQ(outcome.error, JobOutcome::Error::None) << outcome.message.toStdString();
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.totals, (Counts{3, 1239}));
    EXPECT_TRUE(outcome.unreadable.empty());
    EXPECT_FALSE(rig.job.running());
    const QString wired = rig.output("wired.out");
    if (kind == Kind::Preview) {
        // Kept, not handed over: the file is not written until the preview delivers it.
        EXPECT_FALSE(outcome.delivered);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_NE(outcome.finished, nullptr);
        EXPECT_EQ(outcome.pages, 1);
        const QByteArray kept = fileContents(outcome.finished->readableName());
        EXPECT_TRUE(kept.startsWith("%PDF-"));
        EXPECT_EQ(kept, handWired(rig, Kind::Print, wired));
        outcome.finished->deliver();
        EXPECT_EQ(fileContents(path), kept);
        return;
    }
    EXPECT_TRUE(outcome.delivered);
    EXPECT_EQ(outcome.finished, nullptr);
    const QByteArray written = fileContents(path);
    if (kind == Kind::Print) {
        EXPECT_TRUE(written.startsWith("%PDF-"));
        EXPECT_EQ(pdfPageCount(written), 1);
        EXPECT_EQ(outcome.pages, 1);
    } else {
        EXPECT_TRUE(written.contains("alpha.txt"));
        EXPECT_TRUE(written.contains("gamma.txt"));
        EXPECT_EQ(outcome.pages, 0) << "an export lays out no pages";
        EXPECT_TRUE(outcome.missingCharacters.isEmpty());
    }
    EXPECT_EQ(written, handWired(rig, kind, wired));
}

// One job runs one kind after another: what one run leaves (the preview's kept job, an export's
// sink) does not reach the next.
TEST_P(EveryKind, RunsAfterEachOtherKindOnTheSameJob) {
    const Kind kind = GetParam();
    for (const Kind before : {Kind::Print, Kind::Preview, Kind::Export}) {
        JobRig rig;
        const JobOutcome first = rig.job.run(requestOf(before, rig.output("first.out")));
        ASSERT_EQ(first.error, JobOutcome::Error::None) << kindName(before);
        const QString path = rig.output("second.out");
        const JobOutcome second = rig.job.run(requestOf(kind, path));
        EXPECT_EQ(second.error, JobOutcome::Error::None) << kindName(before);
        EXPECT_EQ(second.finished != nullptr, kind == Kind::Preview) << kindName(before);
        EXPECT_EQ(QFile::exists(path), kind != Kind::Preview) << kindName(before);
        EXPECT_EQ(second.totals, (Counts{3, 1239})) << kindName(before);
    }
}

// A cancel at a pause discards the run's output: no file, no kept job, no spool left anywhere.
TEST_P(EveryKind, ACancelFromAPauseLeavesNothing) {
    const Kind kind = GetParam();
    for (const int at : {1, 2, 3, 5}) {
        JobRig rig;
        rig.host.onPause = [&](int pause) {
            if (pause == at) {
                rig.job.cancel();
            }
        };
        const JobOutcome outcome = rig.job.run(requestOf(kind, rig.output("listing.out")));
        EXPECT_EQ(outcome.error, JobOutcome::Error::None) << "pause " << at;
        EXPECT_TRUE(outcome.cancelled) << "pause " << at;
        EXPECT_FALSE(outcome.delivered) << "pause " << at;
        EXPECT_EQ(outcome.finished, nullptr) << "pause " << at;
        EXPECT_TRUE(rig.outputEntries().isEmpty()) << "pause " << at;
        EXPECT_TRUE(foldersOfSpoolFiles().isEmpty()) << "pause " << at;
        EXPECT_EQ(rig.host.panels[0], "Printing canceled") << "pause " << at;
    }
}

// An error in the middle of a run comes back in the outcome, and the output goes with it.
TEST_P(EveryKind, AnErrorComesBackInTheOutcomeAndLeavesNothing) {
    const Kind kind = GetParam();
    JobRig rig;
    rig.host.onPause = [](int pause) {
        if (pause == 3) {
            throw EngineError(QStringLiteral("The disk went away"), QStringLiteral("I/O error"));
        }
    };
    const JobOutcome outcome = rig.job.run(requestOf(kind, rig.output("listing.out")));
    EXPECT_EQ(outcome.error, JobOutcome::Error::Failed);
    EXPECT_EQ(outcome.message, "The disk went away");
    EXPECT_EQ(outcome.reason, "I/O error");
    EXPECT_FALSE(outcome.delivered);
    EXPECT_EQ(outcome.finished, nullptr);
    EXPECT_FALSE(rig.job.running());
    EXPECT_TRUE(rig.outputEntries().isEmpty());
    EXPECT_TRUE(foldersOfSpoolFiles().isEmpty());
    EXPECT_EQ(rig.host.panels[0], "");
    EXPECT_EQ(rig.host.panels[1], "");
}

// A file that cannot be made fails the run before it starts, with the reason, whatever the kind:
// a preview's job is opened for the file it would be saved as, too.
TEST_P(EveryKind, ADestinationThatCannotBeMadeFailsTheRun) {
    JobRig rig;
    const JobOutcome outcome =
        rig.job.run(requestOf(GetParam(), rig.output("no such folder/listing.out")));
    EXPECT_EQ(outcome.error, JobOutcome::Error::Failed);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_FALSE(outcome.delivered);
    EXPECT_EQ(outcome.finished, nullptr);
    EXPECT_TRUE(rig.outputEntries().isEmpty());
    EXPECT_TRUE(foldersOfSpoolFiles().isEmpty());
    EXPECT_FALSE(rig.job.running());
}

INSTANTIATE_TEST_SUITE_P(ListingJob, EveryKind,
                         ::testing::Values(Kind::Print, Kind::Preview, Kind::Export), KindName{});

struct TwoKinds {
    Kind first;
    Kind second;
};

struct KindsName {
    std::string operator()(const ::testing::TestParamInfo<TwoKinds>& row) const {
        return std::string(kindName(row.param.first)) + "Then" + kindName(row.param.second);
    }
};

class SecondRun : public ::testing::TestWithParam<TwoKinds> {};

// The one guard: a second run of any kind asked for from a pause of a first is refused with the
// one text, before anything of the first changes; the first goes on to its end as if alone.
TEST_P(SecondRun, FromAPauseOfAFirstIsRefusedAndTheFirstIsUnharmed) {
    const TwoKinds c = GetParam();
    JobRig rig;
    const QString firstPath = rig.output("first.out");
    const QString secondPath = rig.output("second.out");
    std::optional<JobOutcome> refused;
    bool runningThen = false;
    rig.host.onPause = [&](int pause) {
        if (pause == 2) {
            runningThen = rig.job.running();
            refused = rig.job.run(requestOf(c.second, secondPath));
        }
    };

    JobOutcome first = rig.job.run(requestOf(c.first, firstPath));

    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(runningThen);
    EXPECT_EQ(refused->error, JobOutcome::Error::Refused);
    EXPECT_EQ(refused->message, "Printing in progress");
    EXPECT_FALSE(refused->delivered);
    EXPECT_EQ(refused->finished, nullptr);
    EXPECT_FALSE(QFile::exists(secondPath));

    EXPECT_EQ(first.error, JobOutcome::Error::None) << first.message.toStdString();
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.totals, (Counts{3, 1239}));
    EXPECT_FALSE(rig.job.running());
    rig.host.onPause = nullptr;
    const QString alone = rig.output("alone.out");
    if (c.first == Kind::Preview) {
        ASSERT_NE(first.finished, nullptr) << "the refused run took the kept job away";
        EXPECT_FALSE(QFile::exists(firstPath));
        EXPECT_EQ(fileContents(first.finished->readableName()), handWired(rig, Kind::Print, alone));
        return;
    }
    EXPECT_TRUE(first.delivered);
    EXPECT_EQ(fileContents(firstPath), handWired(rig, c.first, alone));
}

INSTANTIATE_TEST_SUITE_P(
    ListingJob, SecondRun,
    ::testing::Values(TwoKinds{Kind::Print, Kind::Print}, TwoKinds{Kind::Print, Kind::Preview},
                      TwoKinds{Kind::Print, Kind::Export}, TwoKinds{Kind::Preview, Kind::Print},
                      TwoKinds{Kind::Preview, Kind::Preview}, TwoKinds{Kind::Preview, Kind::Export},
                      TwoKinds{Kind::Export, Kind::Print}, TwoKinds{Kind::Export, Kind::Preview},
                      TwoKinds{Kind::Export, Kind::Export}),
    KindsName{});

// The hand-over of a finished file goes through the runner a front end gives (the window's
// thread of its own); a preview's job is kept, not handed over, and a file is no queue.
TEST(ListingJob, TheHandOverOfAFileGoesThroughTheRunner) {
    for (const Kind kind : {Kind::Print, Kind::Preview, Kind::Export}) {
        JobRig rig;
        int handOvers = 0;
        int notices = 0;
        rig.job.setHandOverRunner([&](const std::function<void()>& deliver) {
            ++handOvers;
            EXPECT_TRUE(rig.job.running());
            deliver();
        });
        rig.job.setQueueHandOverNotice([&] { ++notices; });
        const JobOutcome outcome = rig.job.run(requestOf(kind, rig.output("listing.out")));
        EXPECT_EQ(outcome.error, JobOutcome::Error::None) << kindName(kind);
        EXPECT_EQ(handOvers, kind == Kind::Preview ? 0 : 1) << kindName(kind);
        EXPECT_EQ(notices, 0) << kindName(kind);
        EXPECT_EQ(outcome.delivered, kind != Kind::Preview) << kindName(kind);
    }
}

// A cancel while a finished file waits in the runner (the window's cancel field during the
// hand-over) comes too late for a file, which is put in place at once: it arrives whole, never
// half, and the outcome says it was delivered. (A queue's hand-over, which waits on the server,
// stops: the print and window tests hold a server for that.)
TEST(ListingJob, ACancelDuringTheHandOverOfAFileComesTooLateAndTheFileIsWhole) {
    for (const Kind kind : {Kind::Print, Kind::Export}) {
        JobRig rig;
        rig.job.setHandOverRunner([&](const std::function<void()>& deliver) {
            rig.job.cancel();
            deliver();
        });
        const QString path = rig.output("listing.out");
        const JobOutcome outcome = rig.job.run(requestOf(kind, path));
        EXPECT_EQ(outcome.error, JobOutcome::Error::None) << kindName(kind);
        EXPECT_TRUE(outcome.delivered) << kindName(kind);
        EXPECT_EQ(rig.outputEntries(), QStringList{QStringLiteral("listing.out")})
            << kindName(kind);
        EXPECT_EQ(fileContents(path), handWired(rig, kind, rig.output("wired.out")))
            << kindName(kind);
        EXPECT_TRUE(foldersOfSpoolFiles().isEmpty()) << kindName(kind);
    }
}

// What a run could not read comes back in the outcome, for the pages and an export alike.
TEST(ListingJob, TheOutcomeNamesWhatCouldNotBeRead) {
    ensureGuiApplication();
    for (const Kind kind : {Kind::Print, Kind::Export}) {
        FakeFileSystem fileSystem;
        fileSystem.dir("/top/locked");
        fileSystem.file("/top", {"A.TXT"});
        fileSystem.unreadable("/top/locked", QStringLiteral("Permission denied"));
        FakeSettings settings;
        settings.dir = QStringLiteral("/top");
        FakeHost host;
        ListingJob job(settings, host, fileSystem);
        const QTemporaryDir out;
        const JobOutcome outcome =
            job.run(requestOf(kind, QDir(out.path()).filePath(QStringLiteral("l.out"))));
        EXPECT_EQ(outcome.error, JobOutcome::Error::None) << kindName(kind);
        ASSERT_EQ(outcome.unreadable.size(), 1U) << kindName(kind);
        EXPECT_EQ(outcome.unreadable.front().path, "/top/locked") << kindName(kind);
        EXPECT_EQ(outcome.unreadable.front().reason, "Permission denied") << kindName(kind);
        EXPECT_TRUE(outcome.delivered) << kindName(kind);
    }
}

}  // namespace
}  // namespace ostrivel::testing
