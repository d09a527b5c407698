// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/listing/listing_settings.h"
#include "window/window_controls.h"

namespace ostrivel {

// The listing settings as the window's controls show them, read at each call, so a change made
// during a run's message pause reaches the engine at its next read.
class WindowSettings : public ListingSettings {
  public:
    explicit WindowSettings(const WindowControls& controls) : controls_(controls) {}

    bool shortNameOn() const override;
    bool longNameOn() const override;
    bool sizeOn() const override;
    bool dateOn() const override;
    bool attributesOn() const override;
    SortField sortField() const override;
    SortOrder sortOrder() const override;
    Columns columns() const override;
    QString fontName() const override;
    std::optional<int> fontSize() const override;
    bool includeSubdirectories() const override;
    bool directoriesOnly() const override;
    QString filePattern() const override;
    QString directory() const override;

  private:
    const WindowControls& controls_;
};

}  // namespace ostrivel
