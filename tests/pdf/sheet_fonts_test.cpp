// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs over the rows hardest to fit, in the faces and sizes a user may choose, on every
// common sheet, with the metrics of the listing's own PDF writer: every text stays inside the
// printable area less an eighth of an inch, no two texts touch, every short name, size, date and
// attributes text is drawn whole, and every sheet holds the rows, subtotal and total of Letter's.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <map>
#include <string>

#include "engine/listing/text_format.h"
#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/pages_run.h"
#include "tests/support/recording_device.h"

namespace ostrivel::testing {
namespace {

constexpr int kResolution = 600;
constexpr int kEighth = kResolution / 8;

// The recording device with the metrics of the PDF writer's faces at the same resolution.
class MeasuredDevice : public RecordingDevice {
  public:
    MeasuredDevice() : target_(QStringLiteral("/dev/null"), kResolution), metrics_(target_) {
        resolution = kResolution;
    }
    void setFontName(const QString& name) override {
        RecordingDevice::setFontName(name);
        metrics_.setFontName(name);
    }
    void setFontSize(int points) override {
        RecordingDevice::setFontSize(points);
        metrics_.setFontSize(points);
    }
    void setBold(bool on) override {
        RecordingDevice::setBold(on);
        metrics_.setBold(on);
    }
    int textWidth(const QString& text) override { return metrics_.textWidth(text); }
    int textHeight(const QString& text) override { return metrics_.textHeight(text); }
    // The width of a drawn text in its own style.
    int widthOf(const DrawnText& t) {
        metrics_.setBold(t.bold);
        const int width = metrics_.textWidth(t.text);
        metrics_.setBold(bold);
        return width;
    }

  private:
    PdfWriterTarget target_;
    PdfPageDevice metrics_;
};

struct Sheet {
    std::string name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    QMarginsF margins;  // points: left, top, right, bottom
    // Printable to its edges and as wide as Letter: the listing's fixed layout for that sheet,
    // kept to the pixel, whose rows run to its right edge.
    bool letterWidth;
};

const std::vector<Sheet>& sheets() {
    static const std::vector<Sheet> all = {
        {"Letter", QPageSize::Letter, QPageLayout::Portrait, {}, true},
        {"LetterQueue", QPageSize::Letter, QPageLayout::Portrait, {18, 36, 18, 36}, false},
        {"A4", QPageSize::A4, QPageLayout::Portrait, {}, false},
        {"A5", QPageSize::A5, QPageLayout::Portrait, {}, false},
        {"Legal", QPageSize::Legal, QPageLayout::Portrait, {}, true},
        {"Tabloid", QPageSize::Tabloid, QPageLayout::Portrait, {}, false},
        {"A4Landscape", QPageSize::A4, QPageLayout::Landscape, {}, false},
    };
    return all;
}

const char* const kFonts[] = {"Liberation Sans", "Liberation Mono", "DejaVu Sans", "DejaVu Serif",
                              "DejaVu Sans Mono"};

struct Fields {
    std::string name;
    Columns columns;
    bool shortName, longName, size, date, attributes;
};

const std::vector<Fields>& fieldSets() {
    static const std::vector<Fields> all = {
        {"AllFields", Columns::One, true, true, true, true, true},
        {"ShortAndSizeInTwo", Columns::Two, true, false, true, false, false},
        {"ShortInFour", Columns::Four, true, false, false, false, false},
    };
    return all;
}

// A folder 300 characters deep.
std::string deepDirectory() {
    std::string path = "/top";
    while (path.size() < 300) {
        path += "/a-folder-with-a-long-name";
    }
    return path.substr(0, 300);
}

// Names of the widest letters, sizes of thirteen digits and none, every attribute, the widest
// hour; and long names that need their alternate names.
std::vector<FakeFileSystem::Entry> worstRows() {
    const qint64 sizes[] = {1234567890123, 9999999999999, 0, 999};
    const qint64 late =
        QDateTime(QDate(1999, 12, 31), QTime(23, 59), QTimeZone::utc()).toSecsSinceEpoch();
    const qint64 morning =
        QDateTime(QDate(2000, 10, 10), QTime(10, 8), QTimeZone::utc()).toSecsSinceEpoch();
    std::vector<FakeFileSystem::Entry> rows;
    for (int i = 0; i < 12; ++i) {
        const bool alternate = i % 3 == 0;
        const std::string wide =
            "WWWWWWW" + std::to_string(i % 10) + ".WW" + std::string(1, static_cast<char>('A' + i));
        rows.push_back({alternate ? "Wide names WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW " +
                                        std::to_string(i) + ".document"
                                  : wide,
                        alternate ? "MMMMMM~" + std::to_string(i % 10) + ".MMM" : "",
                        kReadOnly | kHidden | kSystem | kArchive, sizes[i % 4],
                        i % 2 == 0 ? late : morning, false});
    }
    return rows;
}

struct WorstRun {
    WorstRun(const Sheet& sheet, const char* font, int points, const Fields& fields) {
        device.sheet = QPageLayout(QPageSize(sheet.size), sheet.orientation, sheet.margins,
                                   QPageLayout::Point);
        settings.font = QString::fromLatin1(font);
        settings.points = points;
        settings.columnCount = fields.columns;
        settings.shortName = fields.shortName;
        settings.longName = fields.longName;
        settings.size = fields.size;
        settings.date = fields.date;
        settings.attributes = fields.attributes;
        settings.includeSub = true;
        settings.dir = QStringLiteral("/top");
        fileSystem.dir("/top");
        for (const FakeFileSystem::Entry& entry : worstRows()) {
            fileSystem.file(deepDirectory(), entry);
        }
        engine.print();
    }

    FakeSettings settings;
    FakeHost host;
    MeasuredDevice device;
    FakeFileSystem fileSystem;
    PagesRun engine{settings, host, device, fileSystem};
};

using Case = std::tuple<Sheet, const char*, int, Fields>;

class SheetsAndFonts : public ::testing::TestWithParam<Case> {};

// What the listing says whatever the sheet: the texts of its rows and counts, in order.
QStringList sayings(const std::vector<DrawnText>& texts) {
    QStringList said;
    for (const DrawnText& t : texts) {
        if (t.text.contains(u" files;  ") || t.text.startsWith(u"WWWWWWW") ||
            t.text.startsWith(u"MMMMMM~")) {
            said << t.text;
        }
    }
    return said;
}

TEST_P(SheetsAndFonts, EveryTextInsideWholeAndApart) {
    const auto& [sheet, font, points, fields] = GetParam();
    WorstRun run(sheet, font, points, fields);
    MeasuredDevice& device = run.device;
    const int width = device.printableWidth();
    const int height = device.printableHeight();
    // The fixed layout of a Letter-wide sheet printable to its edges runs its rows to the sheet's
    // right edge (only a file is printable to its edges: a queue gives its margins); everything
    // else keeps an eighth of an inch from every edge.
    const int right = sheet.letterWidth ? width : width - kEighth;
    const int lineHeight = device.textHeight(QStringLiteral("M"));

    std::map<int, std::vector<std::pair<const DrawnText*, int>>> pages;
    for (const DrawnText& t : device.texts) {
        const int w = device.widthOf(t);
        EXPECT_GE(t.x, kEighth) << t.text.toStdString();
        EXPECT_GE(t.y, kEighth) << t.text.toStdString();
        EXPECT_LE(t.x + w, right) << t.text.toStdString();
        EXPECT_LE(t.y + lineHeight, height - kEighth) << t.text.toStdString();
        pages[t.page].emplace_back(&t, w);
    }
    for (const auto& [page, drawn] : pages) {
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                const DrawnText& a = *drawn[i].first;
                const DrawnText& b = *drawn[j].first;
                const bool apart = a.x + drawn[i].second <= b.x || b.x + drawn[j].second <= a.x ||
                                   a.y + lineHeight <= b.y || b.y + lineHeight <= a.y;
                EXPECT_TRUE(apart) << "page " << page << ": \"" << a.text.toStdString()
                                   << "\" and \"" << b.text.toStdString() << "\"";
            }
        }
    }

    // Every short name, size, date and attributes text whole, once a row.
    std::map<QString, int> drawn;
    for (const DrawnText& t : device.texts) {
        ++drawn[t.text];
    }
    std::map<QString, int> expected;
    for (const FakeFileSystem::Entry& entry : worstRows()) {
        ++expected[QString::fromStdString(entry.alternate.empty() ? entry.name : entry.alternate)];
        if (fields.size) {
            ++expected[numberText(entry.size, u',')];
        }
        if (fields.attributes) {
            ++expected[QStringLiteral("RHSA")];
        }
    }
    for (const auto& [text, count] : expected) {
        EXPECT_EQ(drawn[text], count) << text.toStdString();
    }
    if (fields.date) {
        const QRegularExpression date(
            QStringLiteral("^\\d\\d/\\d\\d/\\d\\d  \\d{1,2}:\\d\\d[ap]m$"));
        int dates = 0;
        for (const DrawnText& t : device.texts) {
            dates += date.match(t.text).hasMatch() ? 1 : 0;
        }
        EXPECT_EQ(dates, static_cast<int>(worstRows().size()));
    }

    // The same rows, subtotals and total as on Letter, in the same order.
    static std::map<std::string, QStringList> onLetter;
    const std::string key = std::string(font) + std::to_string(points) + fields.name;
    const QStringList said = sayings(device.texts);
    if (sheet.name == "Letter") {
        onLetter[key] = said;
    } else if (onLetter.count(key) != 0) {
        EXPECT_EQ(said, onLetter[key]);
    }
    EXPECT_TRUE(device.texts.back().text.startsWith(u"Total: 12 files;  "));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string font = std::get<1>(info.param);
    font.erase(std::remove(font.begin(), font.end(), ' '), font.end());
    return std::get<0>(info.param).name + "_" + font + "_" +
           std::to_string(std::get<2>(info.param)) + "_" + std::get<3>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Worst, SheetsAndFonts,
                         ::testing::Combine(::testing::ValuesIn(sheets()),
                                            ::testing::ValuesIn(kFonts), ::testing::Values(8, 12),
                                            ::testing::ValuesIn(fieldSets())),
                         caseName);

}  // namespace
}  // namespace ostrivel::testing
