// SPDX-License-Identifier: GPL-3.0-or-later
// The ordering of rows against std::stable_sort of their keys in byte order: ascending, and
// descending with equal keys still in scan order. Keys share long prefixes, end inside and at
// the edges of the eight-byte steps the ordering reads them in, and hold zero bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/listing/row_order.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace ostrivel;
    FuzzedDataProvider data(bytes, size);
    const SortOrder order = data.ConsumeBool() ? SortOrder::Ascending : SortOrder::Descending;
    const bool ascending = order == SortOrder::Ascending;
    QByteArray prefixes[3];
    for (QByteArray& prefix : prefixes) {
        prefix = QByteArray::fromStdString(
            data.ConsumeBytesAsString(data.ConsumeIntegralInRange<size_t>(0, 40)));
    }
    RowStore store;
    std::vector<QByteArray> keys;
    while (data.remaining_bytes() > 0 && keys.size() < 2000) {
        QByteArray key = prefixes[data.ConsumeIntegralInRange<size_t>(0, 2)];
        key += QByteArray::fromStdString(data.ConsumeRandomLengthString(20));
        FileRow row;
        row.setSize(static_cast<qint64>(keys.size()));  // the row's place in scan order
        row.setSortKey(key);
        store.rows.push_back(std::move(row));
        keys.push_back(std::move(key));
    }

    std::vector<size_t> expected(keys.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        expected[i] = i;
    }
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });

    orderRows(store, order);
    for (size_t i = 0; i < expected.size(); ++i) {
        if (store.rows[i].sizeBytes() != static_cast<qint64>(expected[i])) {
            std::fprintf(stderr, "row %zu is scan row %lld, not %zu (%s)\n", i,
                         static_cast<long long>(store.rows[i].sizeBytes()), expected[i],
                         ascending ? "ascending" : "descending");
            std::abort();
        }
        if (store.rows[i].sortKey() != keys[expected[i]]) {
            std::fprintf(stderr, "row %zu lost its key\n", i);
            std::abort();
        }
    }
    return 0;
}
