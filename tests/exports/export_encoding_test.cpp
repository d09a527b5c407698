// SPDX-License-Identifier: GPL-3.0-or-later
// The export formats' texts: ISO 8601 times with their offsets, RFC 4180 fields, JSON strings,
// HTML text and display widths.
#include "exports/export_encoding.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>
#include <string>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// Feeds each text encoder of the exports, and the display width function, a table of inputs and
// compares the results exactly. The encoders append to a std::string that the caller owns, so the
// loops start every case with a fresh one. Times reach the encoder through a FileRow, which
// carries local minutes, an offset and a mark for unread details.
LocalMinutes minutesOf(const QDate& date, const QTime& time) {
    // Whole days since 1970-01-01 times 1440, plus the minutes of the day, with no time zone
    // applied. For 2000-01-01 23:59 that is 10957 * 1440 + 1439 = 15779519. Earlier dates come out
    // negative.
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 24 * 60 +
           qint64{time.hour()} * 60 + time.minute();
}

struct TimeCase {
    const char* name = nullptr;
    QDate date;
    QTime time;
    // Minutes, positive to the east: -(3 * 60 + 30) is -210 and prints as -03:30.
    int offset = 0;
    // False marks the row's details as unread, and then nothing may be appended.
    bool read = true;
    const char* iso = nullptr;
};

TEST(IsoDateTime, TheLocalTimeWithItsOffset) {
    // The offset is only written behind the time and never shifts it: 14:07 stays 14:07 with
    // +01:00. Years are padded to four digits, and longer ones take a plus sign. QDate has no year
    // 0, so its year -44 is -0043 in ISO 8601, which does count a year 0.
    const TimeCase cases[] = {
        {"utc", QDate(2024, 3, 5), QTime(14, 7), 0, true, "2024-03-05T14:07:00+00:00"},
        {"east", QDate(2024, 3, 5), QTime(14, 7), 60, true, "2024-03-05T14:07:00+01:00"},
        {"half_hour_west", QDate(1997, 12, 31), QTime(0, 5), -(3 * 60 + 30), true,
         "1997-12-31T00:05:00-03:30"},
        {"quarter_hours", QDate(2000, 1, 1), QTime(23, 59), 5 * 60 + 45, true,
         "2000-01-01T23:59:00+05:45"},
        {"early_year", QDate(812, 6, 7), QTime(1, 2), 0, true, "0812-06-07T01:02:00+00:00"},
        {"beyond_9999", QDate(12345, 1, 2), QTime(3, 4), 0, true, "+12345-01-02T03:04:00+00:00"},
        {"before_year_1", QDate(-44, 3, 15), QTime(12, 0), 0, true, "-0043-03-15T12:00:00+00:00"},
        {"details_unread", QDate(2024, 3, 5), QTime(14, 7), 0, false, ""},
    };
    for (const TimeCase& c : cases) {
        FileRow row;
        // The time is set even for the unread case, so its empty result comes from the mark and
        // not from a missing time.
        row.setTime(minutesOf(c.date, c.time), c.offset);
        if (!c.read) {
            row.setDetailsUnread();
        }
        std::string out = "at ";  // appended to, not replaced
        appendIsoDateTime(out, row);
        EXPECT_EQ(out, std::string("at ") + c.iso) << c.name;
    }
    std::string out = "at ";
    appendIsoDateTime(out, FileRow());
    EXPECT_EQ(out, "at ") << "a row without a time";
}

TEST(CsvField, QuotedOnlyWhereTheRfcAsks) {
    // A comma, a quote, CR or LF brings quotes around the field, and so does a space at either
    // end, while an inner space does not. Quotes inside are doubled. An empty field stays empty,
    // without quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"plain.txt", "plain.txt"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"in side", "in side"},
        {"漢字,テスト", "\"漢字,テスト\""},
    };
    for (const auto& [field, expected] : cases) {
        std::string out;
        appendCsvField(out, QString::fromUtf8(field));
        EXPECT_EQ(out, expected) << field;
    }
}

TEST(JsonString, EveryControlCharacterEscaped) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("plain"), "\"plain\""},
        {QStringLiteral("q\"b\\"), "\"q\\\"b\\\\\""},
        {QStringLiteral("n\nr\rt\t"), "\"n\\nr\\rt\\t\""},
        {QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f), "\"\\u0001\\u001f\\u007f\""},
        {QStringLiteral("</script>"), "\"</script>\""},
        {QString::fromUtf8("caf\xc3\xa9 \xef\xbf\xbd"), "\"caf\xc3\xa9 \xef\xbf\xbd\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string out;
        appendJsonString(out, text);
        EXPECT_EQ(out, expected) << text.toStdString();
    }
}

TEST(HtmlText, MarkupIsText) {
    std::string out;
    appendHtmlText(out, QStringLiteral("<img src=x onerror=alert(1)>.html & 'a' \"b\""));
    // The ampersands of the entities are not escaped again, while the one in the input becomes
    // &amp;.
    EXPECT_EQ(out, "&lt;img src=x onerror=alert(1)&gt;.html &amp; &#39;a&#39; &quot;b&quot;");
}

TEST(DisplayWidth, WideCharactersTwoCombiningNone) {
    // Width counts columns, not characters: "cafe" with a combining accent is five characters in
    // four columns. The zero-width case splits its literal because the letter b is a hex digit and
    // would otherwise be read as part of the \x8b escape.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("abc"), 3},
        {QString::fromUtf8("漢字"), 4},
        {QString::fromUtf8("ｆｕｌｌ"), 8},                  // full-width Latin
        {QString::fromUtf8("cafe\xcc\x81"), 4},              // e + combining acute
        {QString::fromUtf8("\xed\x95\x9c\xea\xb8\x80"), 4},  // Hangul syllables
        {QString::fromUtf8("a\xe2\x80\x8b"
                           "b"),
         2},                                     // zero-width space
        {QString::fromUtf8("\xef\xbf\xbd"), 1},  // U+FFFD
        {QString(), 0},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(displayWidth(text), width) << text.toStdString();
    }
}

}  // namespace
}  // namespace ostrivel
