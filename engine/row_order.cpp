#include "engine/scan.h"

#include <algorithm>

namespace ostrivel {

namespace {

enum SortField { kShortName = 0, kLongName = 1, kExtension = 2, kSize = 3, kDateTime = 4 };

// Eight bytes, most significant first, whose byte order is the numbers' order.
QByteArray orderedBytes(qint64 value) {
    auto bits = static_cast<quint64>(value) ^ (quint64{1} << 63);
    QByteArray bytes(8, Qt::Uninitialized);
    for (qsizetype i = 7; i >= 0; --i) {
        bytes[i] = static_cast<char>(bits & 0xff);
        bits >>= 8;
    }
    return bytes;
}

}  // namespace

// The size and date captions are digits and blanks of a fixed width, which collate as their
// numbers compare; their keys are the numbers themselves, in an order-preserving byte form. A
// failed lookup's empty date text gives the empty key, first of all.
QByteArray captionKey(const FileRow& row, int field, const Collator& collator) {
    switch (field) {
        case kShortName:
            return collator.sortKey(row.shortName());
        case kLongName:
            return collator.sortKey(row.longName());
        case kExtension:
            return collator.sortKey(row.extensionKey());
        case kSize:
            return orderedBytes(row.sizeBytes());
        case kDateTime:
            return row.hasTime() ? orderedBytes(row.localMinutes()) : QByteArray();
        default:
            // No sort field chosen: every caption is the same and the rows keep scan order.
            return {};
    }
}

void orderRows(RowStore& store, int direction) {
    auto& rows = store.rows;
    if (direction > 0) {
        std::stable_sort(rows.begin(), rows.end(), [](const FileRow& a, const FileRow& b) {
            return a.sortKey() < b.sortKey();
        });
    } else if (direction < 0) {
        // Reversed comparison, not a reversed result: equal keys keep their scan order.
        std::stable_sort(rows.begin(), rows.end(), [](const FileRow& a, const FileRow& b) {
            return b.sortKey() < a.sortKey();
        });
    }
}

}  // namespace ostrivel
