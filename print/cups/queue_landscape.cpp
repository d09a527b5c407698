// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/queue_landscape.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace ostrivel {

namespace {

// Far more than any PPD holds; a server that sends more is not sending a PPD.
constexpr qsizetype kMostPpdBytes = qsizetype{16} * 1024 * 1024;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// The printer's URI and the resource on the server that stands for it ("/printers/NAME").
struct PrinterPlace {
    QByteArray uri;
    QByteArray resource;
};

std::optional<PrinterPlace> placeOf(const cups_dest_t& dest) {
    const char* uri = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
    if (uri == nullptr) {
        return std::nullopt;
    }
    char scheme[32];
    char user[256];
    char host[256];
    char resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        return std::nullopt;
    }
    return PrinterPlace{QByteArray(uri), QByteArray(resource)};
}

std::optional<LandscapeDirection> preferredByPrinter(CupsConnection& connection,
                                                     const PrinterPlace& place) {
    // Made inside the call, which frees it: a call that is never made leaves no request behind.
    const auto request = [&place] {
        ipp_t* made = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(made, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     place.uri.constData());
        ippAddString(made, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "landscape-orientation-requested-preferred");
        return made;
    };
    using IppPtr = std::unique_ptr<ipp_t, IppDeleter>;
    const IppPtr answer = connection.run([&] {
        return IppPtr(cupsDoRequest(connection.http(), request(), place.resource.constData()));
    });
    ipp_attribute_t* preferred =
        answer ? ippFindAttribute(answer.get(), "landscape-orientation-requested-preferred",
                                  IPP_TAG_ENUM)
               : nullptr;
    if (preferred == nullptr) {
        return std::nullopt;
    }
    switch (ippGetInteger(preferred, 0)) {
        case IPP_ORIENT_LANDSCAPE:
            return LandscapeDirection::Plus90;
        case IPP_ORIENT_REVERSE_LANDSCAPE:
            return LandscapeDirection::Minus90;
        default:
            return std::nullopt;
    }
}

// The answer's body, or nothing when it is cut short or larger than any PPD.
std::optional<QByteArray> bodyOf(http_t* http) {
    QByteArray body;
    char buffer[16384];
    ssize_t got = 0;
    while ((got = httpRead2(http, buffer, sizeof buffer)) > 0) {
        body.append(buffer, got);
        if (body.size() > kMostPpdBytes) {
            return std::nullopt;
        }
    }
    if (got < 0) {
        return std::nullopt;
    }
    return body;
}

// The direction of the queue's PPD, or none when the server has no PPD for it (a class, a queue
// without a driver, a printer that is not CUPS).
std::optional<LandscapeDirection> namedByPpd(CupsConnection& connection,
                                             const PrinterPlace& place) {
    const QByteArray resource = place.resource + ".ppd";
    return connection.run([&]() -> std::optional<LandscapeDirection> {
        http_t* http = connection.http();
        httpClearFields(http);
        if (httpGet(http, resource.constData()) != 0) {
            return std::nullopt;
        }
        http_status_t status = HTTP_STATUS_CONTINUE;
        while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (status != HTTP_STATUS_OK) {
            httpFlush(http);
            return std::nullopt;
        }
        const std::optional<QByteArray> body = bodyOf(http);
        return body ? ppdLandscapeDirection(*body) : std::nullopt;
    });
}

}  // namespace

LandscapeDirection queueLandscapeDirection(CupsConnection& connection, const cups_dest_t& dest) {
    const std::optional<PrinterPlace> place = placeOf(dest);
    if (!place) {
        return LandscapeDirection::Plus90;
    }
    const std::optional<LandscapeDirection> preferred = preferredByPrinter(connection, *place);
    // The PPD comes last: a server without one may close the connection on the question.
    if (const std::optional<LandscapeDirection> ppd = namedByPpd(connection, *place)) {
        return *ppd;
    }
    return preferred.value_or(LandscapeDirection::Plus90);
}

}  // namespace ostrivel
