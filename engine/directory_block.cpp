#include "engine/print_engine.h"

namespace ostrivel {

// Placeholder until the directory block is written: lists nothing.
void PrintEngine::GetFiles(const SearchPath& path) {
    (void)path;
}

}  // namespace ostrivel
