#include "engine/print_engine.h"

namespace ostrivel {

// Placeholder until the print run is written.
void PrintEngine::cmdPrintClick() {}
void PrintEngine::Status1MouseDown(int x) {
    (void)x;
}
void PrintEngine::PageHeading(const SearchPath& path) {
    (void)path;
}

}  // namespace ostrivel
