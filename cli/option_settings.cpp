// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_settings.h"

#include <utility>

namespace ostrivel::cli {

// The options are copied as well, so the caller's object need not outlive this one.
OptionSettings::OptionSettings(const CliOptions& options, QString directory, QString fontName)
    : options_(options), directory_(std::move(directory)), fontName_(std::move(fontName)) {}

}  // namespace ostrivel::cli
