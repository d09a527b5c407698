/*
 * Looks up CUPS queues and submits a PDF to one as a single-document job, using libcups' default
 * connection. Both entry points split the queue name and fetch the destination. A submission then
 * merges the queue's saved options with the job's own, creates the job, starts its document,
 * streams the bytes and finishes the document, in that order. The calls share libcups' last error,
 * so a failure's text has to be read before another libcups call replaces it.
 */
#include "print/cups_queue.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QFile>
#include <QSizeF>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/errors.h"

namespace ostrivel {

namespace {

// cupsGetNamedDest returns a list of one destination, hence the count of 1; unique_ptr skips the
// deleter for null.
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

// A job's option list, freed on every path.
class JobOptions {
  public:
    JobOptions() = default;
    // A copy would free the same option array twice.
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(count_, items_); }

    void set(const char* name, const QByteArray& value) {
        // cupsAddOption replaces the value of a name already in the list and may move the array,
        // so the count and the pointer are both updated.
        count_ = cupsAddOption(name, value.constData(), count_, &items_);
    }
    int count() const { return count_; }
    cups_option_t* items() const { return items_; }

  private:
    int count_ = 0;
    cups_option_t* items_ = nullptr;
};

struct QueueName {
    QByteArray name;
    QByteArray instance;
};

// Splits at the first slash: "office/draft" gives "office" and "draft", while "office" alone
// leaves the instance empty.
QueueName splitQueueName(const QString& queue) {
    const qsizetype slash = queue.indexOf(u'/');
    if (slash < 0) {
        return {queue.toUtf8(), {}};
    }
    return {queue.left(slash).toUtf8(), queue.mid(slash + 1).toUtf8()};
}

// The pointer refers to the caller's bytes, so `text` has to outlive its use.
const char* orNull(const QByteArray& text) {
    return text.isEmpty() ? nullptr : text.constData();
}

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

DestPtr namedDest(const QueueName& queue) {
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, orNull(queue.name), orNull(queue.instance)));
}

const char* sidesKeyword(Sides sides) {
    switch (sides) {
        case Sides::TwoSidedLongEdge:
            return CUPS_SIDES_TWO_SIDED_PORTRAIT;
        case Sides::TwoSidedShortEdge:
            return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
        case Sides::OneSided:
            break;
    }
    return CUPS_SIDES_ONE_SIDED;
}

// The PWG media name of the sheet, so the queue picks the paper the pages were laid out for.
QByteArray mediaName(const QPageLayout& layout) {
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // The lookup takes hundredths of a millimetre: A4, 210 by 297 mm, is asked for as 21000 by
    // 29700.
    const pwg_media_t* media =
        pwgMediaForSize(qRound(mm.width() * 100.0), qRound(mm.height() * 100.0));
    return media != nullptr ? QByteArray(media->pwg) : QByteArray();
}

void fillJobOptions(JobOptions& job, const cups_dest_t* dest, const PrintJobOptions& options) {
    // The queue's own saved options (lpoptions) first, so the job's choices override them.
    if (dest != nullptr) {
        for (int i = 0; i < dest->num_options; ++i) {
            job.set(dest->options[i].name, dest->options[i].value);
        }
    }
    job.set(CUPS_COPIES, QByteArray::number(options.copies));
    job.set("multiple-document-handling", options.collate ? "separate-documents-collated-copies"
                                                          : "separate-documents-uncollated-copies");
    job.set(CUPS_SIDES, sidesKeyword(options.sides));
    // CUPS's own option: its filters put the pages in reverse order.
    job.set("outputorder", options.reverseOrder ? "reverse" : "normal");
    // Without a name for the size, a media option saved with the queue stays in force.
    const QByteArray media = mediaName(options.pageLayout);
    if (!media.isEmpty()) {
        job.set(CUPS_MEDIA, media);
    }
}

[[noreturn]] void refuse(const QString& queue, const QString& reason) {
    // Both arguments go in with one arg call, so a "%2" inside the queue name is not taken for a
    // placeholder.
    throw EngineError(QStringLiteral("Printer queue '%1' refused the job: %2").arg(queue, reason));
}

// Sends the file's bytes as the job's one document; false when the file could not be read
// (`readError` says why) or the server stopped taking them.
bool sendDocument(const QByteArray& name, QIODevice& file, QString& readError) {
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            readError = file.errorString();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            return false;
        }
        // At the end of the file the document is still open; submitPdf finishes it and reads the
        // server's verdict.
        if (got == 0) {
            return true;
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, static_cast<size_t>(got)) !=
            HTTP_STATUS_CONTINUE) {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            return false;
        }
    }
}

// Why the printing system cannot be asked at all, or empty when it answers; libcups reports an
// unreachable server as a missing queue.
QString serverProblem() {
    // Only a probe, closed again at once; it gives up after 5000 milliseconds.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                5000, nullptr);
    if (http != nullptr) {
        httpClose(http);
        return {};
    }
    QString server = QString::fromUtf8(cupsServer());
    // A server name that starts with a slash is a socket path, which has no port.
    if (!server.startsWith(u'/')) {
        server += u':' + QString::number(ippPort());
    }
    // libcups keeps no reliable reason for a failed connection (errno is gone by then).
    return QStringLiteral("cannot reach the printing system at %1: no CUPS server answers there")
        .arg(server);
}

}  // namespace

std::optional<QString> findQueue(const QString& name, QString& reason) {
    const QueueName queue = splitQueueName(name);
    const DestPtr dest = namedDest(queue);
    if (!dest) {
        // Asked only after the lookup failed, to tell an unreachable server from an unknown queue.
        reason = serverProblem();
        if (reason.isEmpty()) {
            reason = name.isEmpty() ? QStringLiteral("no default printer queue is set")
                                    : QStringLiteral("no printer queue named '%1'").arg(name);
        }
        return std::nullopt;
    }
    QString full = QString::fromUtf8(dest->name);
    if (dest->instance != nullptr) {
        full += u'/' + QString::fromUtf8(dest->instance);
    }
    return full;
}

int submitPdf(const QString& queue, QIODevice& file, const PrintJobOptions& options) {
    const QueueName target = splitQueueName(queue);
    // Rewinding comes before the job is created, so a failure here leaves nothing to cancel.
    if (!file.seek(0)) {
        refuse(queue, file.errorString());
    }
    const DestPtr dest = namedDest(target);
    JobOptions jobOptions;
    fillJobOptions(jobOptions, dest.get(), options);

    const QByteArray title = options.title.toUtf8();
    // The job goes to the bare queue name; an instance counts only through its saved options,
    // already merged in. Job id 0 means failure.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, target.name.constData(), orNull(title),
                                  jobOptions.count(), jobOptions.items());
    if (job == 0) {
        refuse(queue, lastCupsError());
    }
    // The 1 marks this as the job's last document.
    const bool started =
        cupsStartDocument(CUPS_HTTP_DEFAULT, target.name.constData(), job, orNull(title),
                          CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    QString readError;
    const bool sent = started && sendDocument(target.name, file, readError);
    const ipp_status_t status =
        sent ? cupsFinishDocument(CUPS_HTTP_DEFAULT, target.name.constData()) : cupsLastError();
    // Statuses up to this one are successes, including those that report ignored or substituted
    // options.
    if (!sent || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // Taken before the cancel, which sets libcups' last error anew; a read error of the file
        // comes first.
        const QString reason = readError.isEmpty() ? lastCupsError() : readError;
        cupsCancelJob2(CUPS_HTTP_DEFAULT, target.name.constData(), job, 0);
        refuse(queue, reason);
    }
    return job;
}

}  // namespace ostrivel
