// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/queue_sheet.h"

#include <cups/cups.h>

#include <QPageSize>
#include <QSizeF>
#include <memory>
#include <optional>

#include "print/cups_connection.h"
#include "print/print_error.h"

namespace ostrivel {

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

// libcups gives lengths in hundredths of a millimetre.
double points(int hundredthsOfMillimetre) {
    return hundredthsOfMillimetre / 2540.0 * 72.0;
}

// The media's margins in the page's orientation: a landscape page is the sheet turned a quarter
// to the left, so the sheet's left edge is at the page's bottom.
QMarginsF marginsFor(const cups_size_t& size, QPageLayout::Orientation orientation) {
    const QMarginsF upright(points(size.left), points(size.top), points(size.right),
                            points(size.bottom));
    if (orientation == QPageLayout::Portrait) {
        return upright;
    }
    return {upright.top(), upright.right(), upright.bottom(), upright.left()};
}

std::optional<cups_size_t> queueMedia(CupsConnection& connection, const QString& queue,
                                      const QPageLayout& asked, bool paperAsked) {
    const qsizetype slash = queue.indexOf(u'/');
    const QByteArray name = queue.left(slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : queue.mid(slash + 1).toUtf8();
    const std::unique_ptr<cups_dest_t, DestDeleter> dest(connection.run([&] {
        return cupsGetNamedDest(connection.http(), name.constData(),
                                instance.isEmpty() ? nullptr : instance.constData());
    }));
    if (!dest) {
        return std::nullopt;
    }
    const std::unique_ptr<cups_dinfo_t, DestInfoDeleter> info(
        connection.run([&] { return cupsCopyDestInfo(connection.http(), dest.get()); }));
    if (!info) {
        return std::nullopt;
    }
    cups_size_t size{};
    const QSizeF mm = asked.pageSize().size(QPageSize::Millimeter);
    const int found = connection.run([&] {
        if (paperAsked) {
            return cupsGetDestMediaBySize(connection.http(), dest.get(), info.get(),
                                          qRound(mm.width() * 100.0), qRound(mm.height() * 100.0),
                                          CUPS_MEDIA_FLAGS_DEFAULT, &size);
        }
        // cupsGetDestMediaDefault gives US Letter for a queue without a saved media option,
        // whatever the printer's own default: the printer's media-default decides.
        const char* media = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
        if (media == nullptr) {
            ipp_attribute_t* printerDefault =
                cupsFindDestDefault(connection.http(), dest.get(), info.get(), CUPS_MEDIA);
            media = printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
        }
        if (media != nullptr && cupsGetDestMediaByName(connection.http(), dest.get(), info.get(),
                                                       media, CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
            return 1;
        }
        return cupsGetDestMediaDefault(connection.http(), dest.get(), info.get(),
                                       CUPS_MEDIA_FLAGS_DEFAULT, &size);
    });
    if (found == 0 || size.width <= 0 || size.length <= 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace

QPageLayout queueSheet(const QString& queue, const QPageLayout& asked, bool paperAsked,
                       const HandOverControl& control) {
    std::optional<cups_size_t> size;
    try {
        CupsConnection connection(control);
        size = queueMedia(connection, queue, asked, paperAsked);
    } catch (const PrintCanceled&) {
        throw;
    } catch (const PrintError&) {
        // The queue was found a moment ago; a server that fails now fails the hand-over too,
        // and says why there.
    }
    if (!size) {
        return asked;
    }
    const QPageSize sheet =
        paperAsked ? asked.pageSize()
                   : QPageSize(QSizeF(size->width / 100.0, size->length / 100.0),
                               QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    QPageLayout layout(sheet, asked.orientation(), marginsFor(*size, asked.orientation()),
                       QPageLayout::Point);
    return layout;
}

}  // namespace ostrivel
