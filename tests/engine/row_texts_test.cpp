// SPDX-License-Identifier: GPL-3.0-or-later
// The one maker of a row's shown texts, which the printout and the text and HTML exports use.
#include "engine/listing/row_texts.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/fs/directory_enumeration.h"

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// 5 March 1997, 14:07, on the local clock the row was given.
constexpr LocalMinutes kMarch1997 = ((qint64{9925} * 24) + 14) * 60 + 7;

// What every field of one row reads when it is switched on, as plain UTF-8 text. An empty string
// here means a field that is present but has nothing to show, which the test keeps apart from a
// field that was not asked for.
struct FullTexts {
    const char* shortName;
    const char* longName;
    const char* size;
    const char* date;
    const char* attributes;
};

// The row is given as a function, so it is built inside the test body and not while the static
// table of cases is set up.
struct TextsCase {
    const char* name;
    std::function<FileRow()> row;
    LocaleSeparators separators;
    FullTexts texts;  // what each field shows when it is shown
};

// The first two cases share this row and differ only in separators, so 1234567 reads "1,234,567"
// in one and "1.234.567" in the other.
FileRow generatedRow() {
    FileRow row;
    row.setNames(QStringLiteral("Annual Report.doc"));
    row.setGeneratedAlternate(3);
    row.setSize(1234567);
    row.setTime(kMarch1997, -300);
    row.setAttributes(kArchive | kReadOnly);
    return row;
}

const TextsCase kCases[] = {
    {"generated_alternate",
     generatedRow,
     {},
     {"ANNUAL~3.DOC", "Annual Report.doc", "1,234,567", "03/05/97  2:07pm", "RA"}},
    {"other_separators",
     generatedRow,
     {u'.', u'-', u'h'},
     {"ANNUAL~3.DOC", "Annual Report.doc", "1.234.567", "03-05-97  2h07pm", "RA"}},
    {"short_name_only",
     [] {
         FileRow row;
         row.setNames(QStringLiteral("README.TXT"));
         row.setSize(0);
         // Minute 0 is a real time, the start of 1970, and must be shown. Only a row that was
         // never given a time has an empty date.
         row.setTime(0);
         row.setAttributes(kHidden | kSystem);
         return row;
     },
     {},
     {"README.TXT", "", "0", "01/01/70  12:00am", "HS"}},
    {"real_alternate",
     [] {
         FileRow row;
         row.setNames(QStringLiteral("Long name here.txt"), QStringLiteral("LONGNA~1.TXT"));
         // A negative size is printed as it stands, neither clamped to zero nor taken for an
         // unread one.
         row.setSize(-1);
         row.setTime(kMarch1997);
         return row;
     },
     {},
     {"LONGNA~1.TXT", "Long name here.txt", "-1", "03/05/97  2:07pm", ""}},
    {"details_unread",
     [] {
         FileRow row;
         row.setNames(QStringLiteral("GONE.TXT"));
         // Unread details turn size and date into "?", while the attributes set afterwards are
         // still shown.
         row.setDetailsUnread();
         row.setAttributes(kArchive);
         return row;
     },
     {},
     {"GONE.TXT", "", "?", "?", "A"}},
    {"time_the_zone_cannot_place",
     [] {
         FileRow row;
         row.setNames(QStringLiteral("FAR.TXT"));
         row.setSize(5);
         return row;
     },
     {},
     {"FAR.TXT", "", "5", "", ""}},
    {"name_that_would_reorder_text",
     [] {
         FileRow row;
         // The override character U+202E would reverse the text after it, so the long name is
         // expected with U+FFFD in its place.
         row.setNames(QStringLiteral("a\u202Eb.txt"), QStringLiteral("AB~1.TXT"));
         return row;
     },
     {},
     {"AB~1.TXT", "a\uFFFDb.txt", "0", "", ""}},
};

// All on, all off and three mixtures: each of the five positions is on in some sets and off in
// others.
const RowFields kFieldSets[] = {
    {true, true, true, true, true},     {false, false, false, false, false},
    {true, false, false, false, false}, {false, true, false, false, true},
    {false, false, true, true, false},
};

class RowTextsTest : public ::testing::TestWithParam<TextsCase> {};

// Every field set over every row: a shown field has its text, a field not shown has none.
TEST_P(RowTextsTest, ShownFieldsHaveTheirTextsOthersNone) {
    const TextsCase& c = GetParam();
    const FileRow row = c.row();
    for (const RowFields& fields : kFieldSets) {
        const RowTexts texts = rowTexts(row, fields, c.separators);
        // A failed ASSERT_TRUE leaves only this lambda, so the optional is not read when empty and
        // the remaining fields are still checked.
        const auto expect = [](bool on, const std::optional<QString>& text, const char* full) {
            if (on) {
                ASSERT_TRUE(text.has_value());
                EXPECT_EQ(*text, QString::fromUtf8(full));
            } else {
                EXPECT_FALSE(text.has_value());
            }
        };
        expect(fields.shortName, texts.shortName, c.texts.shortName);
        expect(fields.longName, texts.longName, c.texts.longName);
        expect(fields.size, texts.size, c.texts.size);
        expect(fields.date, texts.date, c.texts.date);
        expect(fields.attributes, texts.attributes, c.texts.attributes);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RowTextsTest, ::testing::ValuesIn(kCases), testing::CaseName());

}  // namespace
}  // namespace ostrivel
