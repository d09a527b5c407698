#include "engine/scan.h"

namespace ostrivel {

// Placeholder until the scan is written: finds nothing.
ScanResult scanDirectory(FileSystem& fs, const SearchPath& path, const ListingSettings& settings,
                         const LocaleSeparators& separators, const Collator& collator,
                         RowStore& store) {
    (void)fs, (void)path, (void)settings, (void)separators, (void)collator;
    store.counts = {};
    return {};
}

void orderRows(RowStore& store, int direction) {
    (void)store, (void)direction;
}

}  // namespace ostrivel
