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

namespace {

// A row's place in the ordering: the first eight bytes of its key as a number, so most
// comparisons look at neither the row nor its key, and the row's index in scan order.
struct Slot {
    quint64 prefix;
    quint32 index;
};

quint64 prefixOf(const QByteArray& key) {
    quint64 prefix = 0;
    const qsizetype length = std::min<qsizetype>(key.size(), 8);
    for (qsizetype i = 0; i < 8; ++i) {
        prefix = (prefix << 8) | (i < length ? static_cast<quint8>(key[i]) : 0U);
    }
    return prefix;
}

// Puts every row at its place: `order[i]` is the scan index of the row that goes to i. Follows
// the cycles of the permutation, so no second copy of the rows is needed.
void permute(std::vector<FileRow>& rows, const std::vector<Slot>& order) {
    std::vector<bool> placed(rows.size(), false);
    for (size_t start = 0; start < rows.size(); ++start) {
        if (placed[start] || order[start].index == start) {
            continue;
        }
        FileRow held = std::move(rows[start]);
        size_t at = start;
        while (order[at].index != start) {
            rows[at] = std::move(rows[order[at].index]);
            placed[at] = true;
            at = order[at].index;
        }
        rows[at] = std::move(held);
        placed[at] = true;
    }
}

}  // namespace

void orderRows(RowStore& store, int direction) {
    auto& rows = store.rows;
    if (direction == 0 || rows.size() < 2) {
        return;
    }
    std::vector<Slot> order(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        order[i] = {prefixOf(rows[i].sortKey()), static_cast<quint32>(i)};
    }
    const auto less = [&rows](const Slot& a, const Slot& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        return rows[a.index].sortKey() < rows[b.index].sortKey();
    };
    if (direction > 0) {
        std::stable_sort(order.begin(), order.end(), less);
    } else {
        // Reversed comparison, not a reversed result: equal keys keep their scan order.
        std::stable_sort(order.begin(), order.end(),
                         [&less](const Slot& a, const Slot& b) { return less(b, a); });
    }
    permute(rows, order);
}

}  // namespace ostrivel
