// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/queue_sheet.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QPageSize>
#include <QSizeF>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "print/common/print_error.h"
#include "print/cups/cups_connection.h"
#include "print/cups/queue_landscape.h"
#include "print/cups/sheet_turn.h"

namespace ostrivel {

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// libcups gives lengths in hundredths of a millimetre.
double points(int hundredthsOfMillimetre) {
    return hundredthsOfMillimetre / 2540.0 * 72.0;
}

// The media's margins as libcups gives them, on the sheet held upright.
QMarginsF sheetMargins(const cups_size_t& size) {
    return {points(size.left), points(size.top), points(size.right), points(size.bottom)};
}

// What a job for the queue will be printed on: the media, and how the queue's filters turn the
// page onto it.
struct QueueMedia {
    cups_size_t size{};
    int quarterTurns = 0;
};

// A page in the orientation asked for turns as the job's options (the queue's saved ones among
// them) and the queue's landscape direction say; the direction is asked of the server only
// where it takes part, so an upright page on an upright sheet costs no question.
int quarterTurnsOn(CupsConnection& connection, const cups_dest_t& dest, const cups_size_t& size,
                   QPageLayout::Orientation orientation) {
    const PageTurn turn =
        PageTurn::asked(cupsGetOption("orientation-requested", dest.num_options, dest.options),
                        cupsGetOption("landscape", dest.num_options, dest.options));
    const bool sheetWide = size.width > size.length;
    const bool pageWide = orientation == QPageLayout::Landscape;
    if (!turn.dependsOnDirection(pageWide, sheetWide)) {
        return turn.quarterTurns(pageWide, sheetWide, LandscapeDirection::Plus90);
    }
    return turn.quarterTurns(pageWide, sheetWide, queueLandscapeDirection(connection, dest));
}

// Whether two lengths in hundredths of a millimetre are one: a PPD's sizes are whole points.
bool sameLength(int a, int b) {
    return std::abs(a - b) <= 100;
}

// The queue's media named `media`, with its margins. libcups may match a name that is not its
// media database's own to some other size (a PPD's Letter that CUPS names "oe_letter_8.5x11in",
// another of the PPD's sizes being Letter's too, comes back as 17 by 11 inches): the size that
// the name describes decides then.
bool mediaNamed(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const char* media,
                cups_size_t& size) {
    // libcups keeps a name it has parsed in a buffer that its next lookup reuses.
    const pwg_media_t* parsed = pwgMediaForPWG(media);
    const std::optional<std::pair<int, int>> described =
        parsed != nullptr ? std::optional(std::pair(parsed->width, parsed->length)) : std::nullopt;
    if (cupsGetDestMediaByName(http, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 &&
        (!described || (sameLength(size.width, described->first) &&
                        sameLength(size.length, described->second)))) {
        return true;
    }
    return described &&
           cupsGetDestMediaBySize(http, dest, info, described->first, described->second,
                                  CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
}

// The queue's own paper. cupsGetDestMediaDefault gives US Letter for a queue without a saved
// media option, whatever the printer's own default: the printer's media-default decides.
bool defaultMedia(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size) {
    const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    if (media == nullptr) {
        ipp_attribute_t* printerDefault = cupsFindDestDefault(http, dest, info, CUPS_MEDIA);
        media = printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
    }
    if (media != nullptr && mediaNamed(http, dest, info, media, size)) {
        return true;
    }
    return cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
}

std::optional<QueueMedia> queueMedia(CupsConnection& connection, const QString& queue,
                                     const QPageLayout& asked, bool paperAsked) {
    const qsizetype slash = queue.indexOf(u'/');
    const QByteArray name = queue.left(slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();
    const DestPtr dest = connection.run([&] {
        return DestPtr(cupsGetNamedDest(connection.http(), name.constData(),
                                        instance.isEmpty() ? nullptr : instance.constData()));
    });
    if (!dest) {
        return std::nullopt;
    }
    const DestInfoPtr info = connection.run(
        [&] { return DestInfoPtr(cupsCopyDestInfo(connection.http(), dest.get())); });
    if (!info) {
        return std::nullopt;
    }
    cups_size_t size{};
    const QSizeF mm = asked.pageSize().size(QPageSize::Millimeter);
    const bool found = connection.run([&] {
        if (paperAsked) {
            return cupsGetDestMediaBySize(connection.http(), dest.get(), info.get(),
                                          qRound(mm.width() * 100.0), qRound(mm.height() * 100.0),
                                          CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        }
        return defaultMedia(connection.http(), dest.get(), info.get(), size);
    });
    if (!found || size.width <= 0 || size.length <= 0) {
        return std::nullopt;
    }
    return QueueMedia{size, quarterTurnsOn(connection, *dest, size, asked.orientation())};
}

}  // namespace

QPageLayout queueSheet(const QString& queue, const QPageLayout& asked, bool paperAsked,
                       const HandOverControl& control) {
    std::optional<QueueMedia> media;
    try {
        CupsConnection connection(control);
        media = queueMedia(connection, queue, asked, paperAsked);
    } catch (const PrintCanceled&) {
        throw;
    } catch (const PrintError&) {
        // The queue was found a moment ago; a server that fails now fails the hand-over too,
        // and says why there.
    }
    if (!media) {
        return asked;
    }
    const cups_size_t& size = media->size;
    const QPageSize sheet =
        paperAsked ? asked.pageSize()
                   : QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                               QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return {sheet, asked.orientation(), marginsOnPage(sheetMargins(size), media->quarterTurns),
            QPageLayout::Point};
}

}  // namespace ostrivel
