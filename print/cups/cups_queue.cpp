// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/cups_queue.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QCoreApplication>
#include <QSizeF>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "print/common/print_error.h"
#include "print/cups/cups_connection.h"
#include "print/cups/queue_answer.h"

namespace ostrivel {

namespace {

using namespace std::chrono_literals;

// How long the cancel of a created job may wait for the server after the user's cancel: the run
// ends within half a second of it, and this is what is left once the exchange has seen the
// cancel (the watchdog looks every 40 ms) and before the program has ended.
constexpr std::chrono::milliseconds kCancelAfterUsersCancel = 250ms;
// After a failure the cancel may take longer, but not past the end of the run's allowance, of
// which the job's exchange keeps some back for it: a job whose document stalled until the
// deadline is still cancelled within the bound.
constexpr std::chrono::milliseconds kCancelAfterFailure = 2s;
constexpr std::chrono::milliseconds kKeptForCancel = 500ms;

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// All the server's queues, as cupsGetDests2 hands them over.
struct DestList {
    DestList() = default;
    DestList(DestList&& other) noexcept
        : count(std::exchange(other.count, 0)), dests(std::exchange(other.dests, nullptr)) {}
    DestList(const DestList&) = delete;
    DestList& operator=(const DestList&) = delete;
    DestList& operator=(DestList&&) = delete;
    ~DestList() { cupsFreeDests(count, dests); }

    int count = 0;
    cups_dest_t* dests = nullptr;
};

// A job's option list, freed on every path.
class JobOptions {
  public:
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(count_, items_); }

    void set(const char* name, const QByteArray& value) {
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

QueueName splitQueueName(const QString& queue) {
    const qsizetype slash = queue.indexOf(u'/');
    if (slash < 0) {
        return {queue.toUtf8(), {}};
    }
    return {queue.left(slash).toUtf8(), queue.mid(slash + 1).toUtf8()};
}

// A name with a "/" names a queue and one of its instances, both given: libcups would take an
// empty queue name for the default queue and an empty instance for the queue itself, so "/",
// "/NAME" and "NAME/" would print somewhere the user did not name.
QueueName checkedQueueName(const QString& queue) {
    QueueName split = splitQueueName(queue);
    if (queue.contains(u'/') && (split.name.isEmpty() || split.instance.isEmpty())) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::CupsQueue", "no printer queue named '%1': %2")
                .arg(queue, split.name.isEmpty()
                                ? QCoreApplication::translate(
                                      "ostrivel::CupsQueue", "the queue's name before '/' is empty")
                                : QCoreApplication::translate("ostrivel::CupsQueue",
                                                              "the instance after '/' is empty")),
            {});
    }
    return split;
}

const char* orNull(const QByteArray& text) {
    return text.isEmpty() ? nullptr : text.constData();
}

DestPtr namedDest(CupsConnection& connection, const QueueName& queue) {
    return connection.run([&] {
        return DestPtr(
            cupsGetNamedDest(connection.http(), orNull(queue.name), orNull(queue.instance)));
    });
}

// libcups hands back a queue with any instance name asked for; an instance exists only where
// the user's or the system's lpoptions define it.
bool instanceExists(CupsConnection& connection, const QueueName& queue) {
    const DestList all = connection.run([&] {
        DestList list;
        list.count = cupsGetDests2(connection.http(), &list.dests);
        return list;
    });
    return cupsGetDest(queue.name.constData(), queue.instance.constData(), all.count, all.dests) !=
           nullptr;
}

bool acceptsJobs(const cups_dest_t& dest) {
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    return accepting == nullptr || std::strcmp(accepting, "false") != 0;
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
    const pwg_media_t* media =
        pwgMediaForSize(qRound(mm.width() * 100.0), qRound(mm.height() * 100.0));
    return media != nullptr ? QByteArray(media->pwg) : QByteArray();
}

void fillJobOptions(JobOptions& job, const cups_dest_t& dest, const PrintJobOptions& options) {
    // The queue's own saved options (lpoptions) first, so the job's choices override them.
    for (int i = 0; i < dest.num_options; ++i) {
        job.set(dest.options[i].name, dest.options[i].value);
    }
    job.set(CUPS_COPIES, QByteArray::number(options.copies));
    job.set("multiple-document-handling", options.collate ? "separate-documents-collated-copies"
                                                          : "separate-documents-uncollated-copies");
    job.set(CUPS_SIDES, sidesKeyword(options.sides));
    // CUPS's own option: its filters put the pages in reverse order.
    job.set("outputorder", options.reverseOrder ? "reverse" : "normal");
    const QByteArray media = mediaName(options.pageLayout);
    if (!media.isEmpty()) {
        job.set(CUPS_MEDIA, media);
    }
}

// The error of a call that failed for the server's fault, not for a refusal: the server went
// away, or what answered was no print server. Returns when neither is so.
void failConnection(const CupsConnection& connection) {
    if (connection.answerNotIpp()) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::CupsQueue",
                                        "The print server %1 answered in a language other than IPP")
                .arg(connection.serverName()),
            {});
    }
    if (connection.connectionLost()) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::CupsQueue", "The print server %1 went away")
                .arg(connection.serverName()),
            connection.failureReason());
    }
}

// The error of a call that the server answered with a refusal, or that lost the server.
[[noreturn]] void failCall(const CupsConnection& connection, const QString& queue) {
    failConnection(connection);
    throw PrintError(
        QCoreApplication::translate("ostrivel::CupsQueue", "Printer queue '%1' refused the job")
            .arg(queue),
        connection.failureReason());
}

bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// One created job on its way to the queue.
struct JobDelivery {
    CupsConnection& connection;
    const QString& queue;
    cups_dest_t* dest;
    cups_dinfo_t* info;
    int job;
    const QByteArray& title;
};

// Sends the file's bytes as the job's one, last document, with the cancel checked between pieces.
void sendDocument(const JobDelivery& delivery, QIODevice& file) {
    CupsConnection& connection = delivery.connection;
    const http_status_t started = connection.run([&] {
        return cupsStartDestDocument(connection.http(), delivery.dest, delivery.info, delivery.job,
                                     orNull(delivery.title), CUPS_FORMAT_PDF, 0, nullptr, 1);
    });
    if (started != HTTP_STATUS_CONTINUE) {
        failCall(connection, delivery.queue);
    }
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            throw PrintError(
                QCoreApplication::translate("ostrivel::CupsQueue", "Cannot read the print job"),
                file.errorString());
        }
        if (got == 0) {
            break;
        }
        const http_status_t written = connection.run([&] {
            return cupsWriteRequestData(connection.http(), buffer, static_cast<size_t>(got));
        });
        if (written != HTTP_STATUS_CONTINUE) {
            failCall(connection, delivery.queue);
        }
    }
    const ipp_status_t finished = connection.run(
        [&] { return cupsFinishDestDocument(connection.http(), delivery.dest, delivery.info); });
    if (!succeeded(finished)) {
        failCall(connection, delivery.queue);
    }
}

enum class CancelOutcome { Done, Refused, NoAnswer };

struct CancelResult {
    CancelOutcome outcome;
    QString reason;  // the server's, when it refused
};

// Cancels a created job over a connection of its own (the job's may be in the middle of a
// request), giving up at `deadline`. A server that cannot be told in time keeps the job; one
// whose document's request was cut off has no document to print.
CancelResult cancelJob(const QByteArray& queueName, int job,
                       CupsConnection::Clock::time_point deadline) noexcept {
    try {
        HandOverControl brief;
        brief.answerTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - CupsConnection::Clock::now());
        CupsConnection connection(brief);
        const ipp_status_t status = connection.run(
            [&] { return cupsCancelJob2(connection.http(), queueName.constData(), job, 0); });
        if (succeeded(status)) {
            return {CancelOutcome::Done, {}};
        }
        if (connection.connectionLost() || connection.answerNotIpp()) {
            return {CancelOutcome::NoAnswer, {}};
        }
        return {CancelOutcome::Refused, connection.failureReason()};
    } catch (const EngineError&) {
        return {CancelOutcome::NoAnswer, {}};
    }
}

// The user's cancel, saying whether the job that the server had made was cancelled there too.
PrintCanceled canceledJob(const CancelResult& result, const QString& server,
                          const QByteArray& queueName, int job) {
    const QString name = QString::fromUtf8(queueName) + u'-' + QString::number(job);
    switch (result.outcome) {
        case CancelOutcome::Done:
            return PrintCanceled(
                QCoreApplication::translate(
                    "ostrivel::CupsQueue", "Printing canceled; the print server %1 canceled job %2")
                    .arg(server, name));
        case CancelOutcome::Refused:
            return PrintCanceled(
                QCoreApplication::translate(
                    "ostrivel::CupsQueue",
                    "Printing canceled, but the print server %1 refused to cancel job %2: %3")
                    .arg(server, name, result.reason));
        case CancelOutcome::NoAnswer:
            break;
    }
    return PrintCanceled(QCoreApplication::translate(
                             "ostrivel::CupsQueue",
                             "Printing canceled, but the print server %1 did not answer the "
                             "cancel of job %2 in time; the job may still be there ('cancel %2' "
                             "removes it)")
                             .arg(server, name));
}

// Sends the job's document; a job that does not get it whole is cancelled. After the user's
// cancel that has only what is left of the half second the run may take to end.
void deliverDocument(const JobDelivery& delivery, QIODevice& file, const QByteArray& queueName) {
    using Clock = CupsConnection::Clock;
    try {
        sendDocument(delivery, file);
    } catch (const PrintCanceled&) {
        const Clock::time_point deadline =
            std::min(Clock::now() + kCancelAfterUsersCancel, delivery.connection.end());
        throw canceledJob(cancelJob(queueName, delivery.job, deadline),
                          delivery.connection.serverName(), queueName, delivery.job);
    } catch (const EngineError&) {
        cancelJob(queueName, delivery.job,
                  std::min(Clock::now() + kCancelAfterFailure, delivery.connection.end()));
        throw;
    }
}

}  // namespace

QString findQueue(const QString& name, const HandOverControl& control) {
    const QueueName wanted = checkedQueueName(name);
    CupsConnection connection(control);
    const DestPtr dest = namedDest(connection, wanted);
    if (!dest) {
        failConnection(connection);
        checkQueueAnswer(connection, wanted.name);
        throw PrintError(
            name.isEmpty()
                ? QCoreApplication::translate("ostrivel::CupsQueue",
                                              "no default printer queue is set")
                : QCoreApplication::translate("ostrivel::CupsQueue", "no printer queue named '%1'")
                      .arg(name),
            {});
    }
    QString full = QString::fromUtf8(dest->name);
    if (dest->instance != nullptr) {
        full += u'/' + QString::fromUtf8(dest->instance);
    }
    if (!wanted.instance.isEmpty() && !instanceExists(connection, wanted)) {
        failConnection(connection);
        throw PrintError(
            QCoreApplication::translate("ostrivel::CupsQueue", "no printer queue named '%1'")
                .arg(name),
            {});
    }
    if (!acceptsJobs(*dest)) {
        throw PrintError(QCoreApplication::translate("ostrivel::CupsQueue",
                                                     "printer queue '%1' is not accepting jobs")
                             .arg(full),
                         {});
    }
    return full;
}

int submitPdf(const QString& queue, QIODevice& file, const PrintJobOptions& options,
              const HandOverControl& control) {
    if (!file.seek(0)) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::CupsQueue", "Cannot read the print job"),
            file.errorString());
    }
    CupsConnection connection(control, kKeptForCancel);
    const QueueName target = splitQueueName(queue);
    const DestPtr dest = namedDest(connection, target);
    if (!dest) {
        failCall(connection, queue);
    }
    const DestInfoPtr info(connection.run(
        [&] { return DestInfoPtr(cupsCopyDestInfo(connection.http(), dest.get())); }));
    if (!info) {
        failCall(connection, queue);
    }
    JobOptions jobOptions;
    fillJobOptions(jobOptions, *dest, options);
    const QByteArray title = options.title.toUtf8();
    int job = 0;
    const ipp_status_t created = connection.run([&] {
        return cupsCreateDestJob(connection.http(), dest.get(), info.get(), &job, orNull(title),
                                 jobOptions.count(), jobOptions.items());
    });
    if (!succeeded(created) || job == 0) {
        failCall(connection, queue);
    }
    deliverDocument({connection, queue, dest.get(), info.get(), job, title}, file, target.name);
    return job;
}

}  // namespace ostrivel
