// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"
#include "engine/listing/listing_settings.h"

namespace ostrivel::cli {

// The listing settings of a command-line run: fixed for the whole run, since nobody can change
// them while it goes on.
class OptionSettings : public ListingSettings {
  public:
    // `directory` is absolute; `fontName` the family to print in (empty: the device's face).
    OptionSettings(const CliOptions& options, QString directory, QString fontName);

    bool shortNameOn() const override { return options_.shortName; }
    bool longNameOn() const override { return options_.longName; }
    bool sizeOn() const override { return options_.size; }
    bool dateOn() const override { return options_.date; }
    bool attributesOn() const override { return options_.attributes; }
    SortField sortField() const override { return options_.sortField; }
    SortOrder sortOrder() const override { return options_.sortOrder; }
    Columns columns() const override { return options_.columns; }
    QString fontName() const override { return fontName_; }
    std::optional<int> fontSize() const override { return options_.fontSize; }
    bool includeSubdirectories() const override { return options_.includeSubdirectories; }
    bool directoriesOnly() const override { return options_.directoriesOnly; }
    QString filePattern() const override { return options_.pattern; }
    QString directory() const override { return directory_; }

  private:
    CliOptions options_;
    QString directory_;
    QString fontName_;
};

}  // namespace ostrivel::cli
