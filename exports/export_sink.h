// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

#include "engine/common/errors.h"
#include "engine/common/job_file.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"
#include "engine/listing/row_texts.h"
#include "exports/byte_writer.h"

namespace ostrivel {

// What every export says first: the run's directory and pattern, its order and its moment.
struct ExportRun {
    QString searchPath;  // as the printout's heading shows it ("/home/a/*.*")
    QString directory;   // the chosen directory's real path, U+FFFD for bytes that are not UTF-8
    QByteArray rawDirectory;
    QString pattern;
    SortField sortField = SortField::ShortName;
    SortOrder sortOrder = SortOrder::Ascending;
    QDateTime started;
    RowFields fields;  // read once when the export opens: every row has the same cells
    bool directoriesOnly = false;
};

// A directory as the exports see it: its header, its real path with the exact bytes, and how
// deep it lies below the chosen directory (0 for that one).
struct ExportDirectory {
    const DirectoryHeader& header;
    QString path;
    QByteArray rawPath;
    int depth = 0;
};

// What the export formats share: the job's file opened and written through a buffer,
// the fields and run facts read when it opens, and every directory's real path. A format says what
// each event writes; the sink finishes or discards the file.
class ExportSink : public ListingSink {
  public:
    ExportSink(const ListingSettings& settings, Host& host, JobFile& file);

    void open(const SearchPath& top) final;
    bool isOpen() const final { return open_; }
    void start() final { writeStart(run_); }
    void directory(const DirectoryHeader& header) final;
    void row(const FileRow& row) final {
        endIfWriteFailed(out_);
        writeRow(row);
    }
    void problem(const ReadProblem& problem) final { writeProblem(problem); }
    void subtotal(const Counts& counts) final { writeSubtotal(counts); }
    void total(const Counts& totals) final { writeTotal(totals); }
    void finish() final;
    void abort() final;

  protected:
    virtual void writeStart(const ExportRun& run) = 0;
    virtual void writeDirectory(const ExportDirectory& directory) = 0;
    virtual void writeRow(const FileRow& row) = 0;
    virtual void writeProblem(const ReadProblem& problem) = 0;
    virtual void writeSubtotal(const Counts& counts) = 0;
    virtual void writeTotal(const Counts& totals) = 0;
    // What closes the file, once the total is written; nothing by default.
    virtual void writeEnd() {}

    // Throws EngineError, with the file's name and the system's reason, once `writer` has failed.
    // `place` says what a writer other than out() writes into ("cannot write ... in '/tmp'").
    void endIfWriteFailed(const ByteWriter& writer, const QString& place = {}) const;

    ByteWriter& out() { return out_; }
    const ExportRun& run() const { return run_; }
    const LocaleSeparators& separators() const { return separators_; }

  private:
    EngineError writeFailure(const ByteWriter& writer, QString place) const;

    struct TrailStep {
        QString shown;  // as the directory line shows it
        QByteArray raw;
    };

    const ListingSettings& settings_;
    Host& host_;
    JobFile& file_;
    ByteWriter out_;
    ExportRun run_;
    LocaleSeparators separators_;
    // The directories from the chosen one down to the one in hand, so each directory's bytes
    // are its parent's and its own name's.
    std::vector<TrailStep> trail_;
    bool open_ = false;
};

}  // namespace ostrivel
