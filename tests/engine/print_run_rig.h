#pragma once

#include <QStringList>

#include "engine/print_engine.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/recording_device.h"

#include <ostream>

// Readable failure messages for the Qt types these tests compare.
static inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
static inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace ostrivel {
static inline void PrintTo(const Counts& counts, std::ostream* out) {
    *out << '{' << counts.files << " files, " << counts.bytes << " bytes}";
}
}  // namespace ostrivel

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

// A whole Print command on the recording device over a table-driven file system: the chosen
// directory is /top, which holds nothing until a test adds to it, and the walk is off.
struct RunRig {
    RunRig() {
        settings.dir = QStringLiteral("/top");
        settings.includeSub = false;
        fileSystem.dir("/top");
    }

    PrintState& state() { return engine.state(); }
    // The drawn texts that are neither heading lines.
    QStringList bodyTexts() const {
        QStringList body;
        for (const DrawnText& t : device.texts) {
            if (!t.text.startsWith(u"Directory of ") && !t.text.startsWith(u"Page ")) {
                body << t.text;
            }
        }
        return body;
    }
    const DrawnText* findText(const QString& prefix) const {
        for (const DrawnText& t : device.texts) {
            if (t.text.startsWith(prefix)) {
                return &t;
            }
        }
        return nullptr;
    }

    LoggingSettings settings;
    FakeHost host;
    RecordingDevice device;
    FakeFileSystem fileSystem;
    PrintEngine engine{settings, host, device, fileSystem};
};

}  // namespace ostrivel::testing
