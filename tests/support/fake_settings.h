// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/listing/listing_settings.h"

namespace ostrivel::testing {

// Settings a test can change at any moment, a message pause included; defaults are the window's.
struct FakeSettings : ListingSettings {
    bool shortName = true;
    bool longName = true;
    bool size = true;
    bool date = true;
    bool attributes = true;
    SortField sortBy = SortField::ShortName;
    SortOrder order = SortOrder::Ascending;
    Columns columnCount = Columns::One;
    QString font = QStringLiteral("Liberation Sans");
    std::optional<int> points = 10;
    bool includeSub = true;
    bool dirsOnly = false;
    QString pattern = QStringLiteral("*.*");
    QString dir = QStringLiteral("/");
    FileFacts facts;  // what the run's outputs would show beyond names, type, size and time

    bool shortNameOn() const override { return shortName; }
    bool longNameOn() const override { return longName; }
    bool sizeOn() const override { return size; }
    bool dateOn() const override { return date; }
    bool attributesOn() const override { return attributes; }
    SortField sortField() const override { return sortBy; }
    SortOrder sortOrder() const override { return order; }
    Columns columns() const override { return columnCount; }
    QString fontName() const override { return font; }
    std::optional<int> fontSize() const override { return points; }
    bool includeSubdirectories() const override { return includeSub; }
    bool directoriesOnly() const override { return dirsOnly; }
    QString filePattern() const override { return pattern; }
    QString directory() const override { return dir; }
    FileFacts wantedFacts() const override { return facts; }
};

}  // namespace ostrivel::testing
