#include "engine/print_engine.h"

namespace ostrivel {

// Placeholder until the walk is written: walks nothing.
void PrintEngine::GetDirs(const SearchPath& path) {
    (void)path;
}

}  // namespace ostrivel
