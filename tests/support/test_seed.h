// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <random>
#include <string>

namespace ostrivel::testing {

// The seed of a test that draws random moments or data: OSTRIVEL_TEST_SEED when it is set, so a
// failure seen once can be run again as it was, else a fresh one each run, so the runs together
// try many.
inline unsigned testSeed() {
    const char* text = std::getenv("OSTRIVEL_TEST_SEED");
    if (text != nullptr && *text != '\0') {
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    }
    return std::random_device{}();
}

// What a failure says about its seed (for SCOPED_TRACE, which shows it only on failure).
inline std::string replayNote(unsigned seed) {
    return "random seed " + std::to_string(seed) +
           "; replay with OSTRIVEL_TEST_SEED=" + std::to_string(seed);
}

}  // namespace ostrivel::testing
