// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/queue_answer.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QString>
#include <memory>

#include "print/common/print_error.h"
#include "print/cups/cups_connection.h"

namespace ostrivel {

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;

// The request that libcups makes for a queue: its attributes, or the default queue's.
ipp_t* lookupRequest(const QByteArray& name) {
    if (name.isEmpty()) {
        return ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    return request;
}

[[noreturn]] void fail(const CupsConnection& connection, const QString& answered) {
    throw PrintError(
        //: %2 is how it answered: "in a language other than IPP", "with the error %1"...
        QCoreApplication::translate("ostrivel::QueueAnswer", "The print server %1 answered %2")
            .arg(connection.serverName(), answered),
        {});
}

// An answer that libcups could not read as IPP at all.
[[noreturn]] void failUnread(const CupsConnection& connection) {
    if (connection.connectionLost() && !connection.answerNotIpp()) {
        throw PrintError(
            QCoreApplication::translate("ostrivel::QueueAnswer", "The print server %1 went away")
                .arg(connection.serverName()),
            connection.failureReason());
    }
    fail(connection,
         //: follows "The print server %1 answered"
         QCoreApplication::translate("ostrivel::QueueAnswer", "in a language other than IPP"));
}

QString statusText(ipp_status_t status) {
    const QString name = QString::fromUtf8(ippErrorString(status));
    // libcups names the statuses IPP defines, and gives the others as their number.
    if (name.startsWith(QLatin1String("0x"))) {
        //: follows "The print server %1 answered"; %1 is the status's number
        return QCoreApplication::translate("ostrivel::QueueAnswer",
                                           "with an IPP status that IPP does not define, %1")
            .arg(name);
    }
    //: follows "The print server %1 answered"; %1 is the IPP status's name
    return QCoreApplication::translate("ostrivel::QueueAnswer", "with the error %1").arg(name);
}

}  // namespace

void checkQueueAnswer(CupsConnection& connection, const QByteArray& name) {
    // cupsDoRequest frees the request; made inside the call, it is never left unsent.
    const IppPtr answer(connection.run(
        [&] { return IppPtr(cupsDoRequest(connection.http(), lookupRequest(name), "/")); }));
    if (!answer) {
        failUnread(connection);
    }
    const ipp_status_t status = ippGetStatusCode(answer.get());
    // A server that keeps no default queue of its own (a printer, not CUPS) does not know the
    // request for it.
    if (status == IPP_STATUS_ERROR_NOT_FOUND ||
        (name.isEmpty() && status == IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED)) {
        return;
    }
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        fail(connection, statusText(status));
    }
    if (ippFindAttribute(answer.get(), "printer-name", IPP_TAG_NAME) == nullptr) {
        //: follows "The print server %1 answered"
        fail(connection, QCoreApplication::translate("ostrivel::QueueAnswer",
                                                     "with attributes that name no printer queue"));
    }
}

}  // namespace ostrivel
