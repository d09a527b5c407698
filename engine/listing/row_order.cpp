// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/row_order.h"

#include <algorithm>

namespace ostrivel {

namespace {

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

// The size and date texts are digits and blanks of a fixed width, which collate as their
// numbers compare; their keys are the numbers themselves, in an order-preserving byte form. A
// row whose size or date is unknown ("?") gives the empty key, first of all.
QByteArray sortKeyFor(const FileRow& row, SortField field, const Collator& collator) {
    switch (field) {
        case SortField::None:
            // Every key is the same and the rows keep scan order.
            return {};
        case SortField::ShortName:
            return collator.sortKey(row.shortName());
        case SortField::LongName:
            return collator.sortKey(row.longName());
        case SortField::Extension:
            return collator.sortKey(row.extensionKey());
        case SortField::Size:
            return row.detailsRead() ? orderedBytes(row.sizeBytes()) : QByteArray();
        case SortField::DateTime:
            return row.hasTime() ? orderedBytes(row.localMinutes()) : QByteArray();
    }
    return {};
}

namespace {

// A row's place in the ordering. The keys are compared eight bytes at a time, as numbers held
// in the places, so a comparison reads no key: the places are sorted by the first eight bytes,
// then each run of places whose eight bytes are the same and whose keys go on is sorted by the
// next eight, and so on. Each sort is stable and each run stays in place, so the whole is a
// stable sort by the keys' byte order.
struct Slot {
    quint64 chunk;    // eight bytes of the key from the current depth, zeros past its end
    quint32 left;     // bytes of the key from the current depth, at most 9 ("more than 8")
    quint32 index;    // the row's place in scan order
    const char* key;  // the key's bytes
    qsizetype size;
};

void loadChunk(Slot& slot, qsizetype depth) {
    const qsizetype left = std::max<qsizetype>(0, slot.size - depth);
    quint64 chunk = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        chunk = (chunk << 8) | (i < left ? static_cast<quint8>(slot.key[depth + i]) : 0U);
    }
    slot.chunk = chunk;
    slot.left = static_cast<quint32>(std::min<qsizetype>(left, 9));
}

// At the same depth: a key that ends within the eight bytes comes before one that goes on
// with the same bytes, as byte order has it.
bool chunkLess(const Slot& a, const Slot& b) {
    return a.chunk != b.chunk ? a.chunk < b.chunk : a.left < b.left;
}
bool sameChunk(const Slot& a, const Slot& b) {
    return a.chunk == b.chunk && a.left == b.left;
}

// Below this many places an insertion sort is quicker than std::stable_sort, which allocates
// a buffer for every run it sorts; most directories hold fewer files than this.
constexpr std::ptrdiff_t kInsertionSortPlaces = 24;

// Stable, as std::stable_sort is: a place moves only past those it is less than.
template <class Less>
void insertionSort(Slot* first, Slot* last, Less less) {
    for (Slot* next = first + 1; next < last; ++next) {
        const Slot held = *next;
        Slot* at = next;
        for (; at != first && less(held, *(at - 1)); --at) {
            *at = *(at - 1);
        }
        *at = held;
    }
}

template <class Less>
void stableSort(Slot* first, Slot* last, Less less) {
    if (last - first <= kInsertionSortPlaces) {
        insertionSort(first, last, less);
    } else {
        std::stable_sort(first, last, less);
    }
}

void sortRun(Slot* first, Slot* last, qsizetype depth, bool descending) {
    for (Slot* slot = first; slot != last; ++slot) {
        loadChunk(*slot, depth);
    }
    if (descending) {
        // Reversed comparison, not a reversed result: equal keys keep their scan order.
        stableSort(first, last, [](const Slot& a, const Slot& b) { return chunkLess(b, a); });
    } else {
        stableSort(first, last, chunkLess);
    }
    for (Slot* run = first; run != last;) {
        Slot* end = run + 1;
        while (end != last && sameChunk(*run, *end)) {
            ++end;
        }
        if (end - run > 1 && run->left > 8) {
            sortRun(run, end, depth + 8, descending);
        }
        run = end;
    }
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

void orderRows(RowStore& store, SortOrder order) {
    auto& rows = store.rows;
    if (rows.size() < 2) {
        return;
    }
    std::vector<Slot> places(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QByteArray& key = rows[i].sortKey();
        places[i] = {0, 0, static_cast<quint32>(i), key.constData(), key.size()};
    }
    sortRun(places.data(), places.data() + places.size(), 0, order == SortOrder::Descending);
    permute(rows, places);
}

}  // namespace ostrivel
