// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "tests/engine/rig_base.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_settings.h"
#include "tests/support/pages_run.h"

namespace ostrivel::testing {

// Settings that write down every read, by the name of the setting, in order.
struct LoggingSettings : FakeSettings {
    mutable QStringList reads;

    bool shortNameOn() const override { return log("shortName", shortName); }
    bool longNameOn() const override { return log("longName", longName); }
    bool sizeOn() const override { return log("size", size); }
    bool dateOn() const override { return log("date", date); }
    bool attributesOn() const override { return log("attributes", attributes); }
    SortField sortField() const override { return log("sortField", sortBy); }
    SortOrder sortOrder() const override { return log("sortOrder", order); }
    Columns columns() const override { return log("columns", columnCount); }
    QString fontName() const override { return log("font", font); }
    std::optional<int> fontSize() const override { return log("fontSize", points); }
    bool includeSubdirectories() const override { return log("includeSub", includeSub); }
    bool directoriesOnly() const override { return log("dirsOnly", dirsOnly); }
    QString filePattern() const override { return log("pattern", pattern); }
    QString directory() const override { return log("directory", dir); }

  private:
    template <class T>
    T log(const char* name, const T& value) const {
        reads << QString::fromLatin1(name);
        return value;
    }
};

// A whole print run on the recording device over a table-driven file system: the chosen
// directory is /top, which holds nothing until a test adds to it, and the walk is off.
struct RunRig : RigBase<LoggingSettings> {
    RunRig() {
        settings.dir = QStringLiteral("/top");
        settings.includeSub = false;
        fileSystem.dir("/top");
    }

    RunState& runState() { return engine.runState(); }
    PageState& pageState() { return engine.pageState(); }

    FakeFileSystem fileSystem;
    PagesRun engine{settings, host, device, fileSystem};
};

}  // namespace ostrivel::testing
