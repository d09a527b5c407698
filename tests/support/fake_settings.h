#pragma once

#include "engine/listing_settings.h"

namespace ostrivel::testing {

// Settings a test can change at any moment, a message pause included; defaults are the window's.
struct FakeSettings : ListingSettings {
    bool shortName = true;
    bool longName = true;
    bool size = true;
    bool date = true;
    bool attributes = true;
    int sortFieldIndex = 0;
    int sortOrderIndex = 0;
    int columnsIndex = 0;
    QString font = QStringLiteral("Liberation Sans");
    QString fontSize = QStringLiteral("10");
    bool includeSub = true;
    bool dirsOnly = false;
    QString pattern = QStringLiteral("*.*");
    QString dir = QStringLiteral("/");

    bool shortNameOn() const override { return shortName; }
    bool longNameOn() const override { return longName; }
    bool sizeOn() const override { return size; }
    bool dateOn() const override { return date; }
    bool attributesOn() const override { return attributes; }
    int sortField() const override { return sortFieldIndex; }
    int sortOrder() const override { return sortOrderIndex; }
    int columns() const override { return columnsIndex; }
    QString fontName() const override { return font; }
    QString fontSizeText() const override { return fontSize; }
    bool includeSubdirectories() const override { return includeSub; }
    bool directoriesOnly() const override { return dirsOnly; }
    QString filePattern() const override { return pattern; }
    QString directory() const override { return dir; }
};

}  // namespace ostrivel::testing
