// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/export_encoding.h"

#include <unicode/uchar.h>

#include <QDate>
#include <QTime>

#include "engine/text/local_time.h"

namespace ostrivel {

namespace {

// Turns a row's time, counts and strings into the text the export formats write. The append
// functions add UTF-8 bytes to the end of the caller's string and keep what is already there,
// while decimal and displayWidth return their result. The JSON and HTML functions encode first and
// then test single bytes, which works because the bytes of a multi-byte UTF-8 character are all
// 0x80 or above and cannot pass for a quote, a backslash or an angle bracket. No state is shared,
// so the order of calls is free.
void appendUtf8(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The value must lie in 0 to 99: 7 gives "07", but 100 would give a first character past '9'.
// Callers split years and drop signs beforehand.
void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

// Marks are tested before the East Asian width, so a combining mark adds no column whatever its
// width property. Characters of ambiguous width count as one.
int charWidth(char32_t c) {
    if (c == 0x200B || (c >= 0x1160 && c <= 0x11FF)) {
        return 0;  // zero-width space; Hangul medial vowels and finals join the syllable
    }
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
        category == U_FORMAT_CHAR) {
        return 0;
    }
    const auto width = static_cast<UEastAsianWidth>(
        u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

}  // namespace

void appendIsoDateTime(std::string& out, const FileRow& row) {
    if (!row.detailsRead() || !row.hasTime()) {
        return;
    }
    const QDate date = dateOf(row.localMinutes());
    const QTime time = timeOf(row.localMinutes());
    // QDate has no year 0; ISO 8601 counts 1 BC as year 0.
    const int year = date.year() < 0 ? date.year() + 1 : date.year();
    // Two pairs cover four digits: 2024 is written as 20 and 24, and year 0 as "0000".
    if (year >= 0 && year <= 9999) {
        appendTwoDigits(out, year / 100);
        appendTwoDigits(out, year % 100);
    } else {
        // ISO 8601's expanded years: a sign and at least four digits.
        out += year < 0 ? '-' : '+';
        // The sign is already written, so the digits come from the magnitude, padded to four: -44
        // gives "-0044", 12024 gives "+12024".
        const std::string digits = std::to_string(year < 0 ? -qint64{year} : qint64{year});
        out += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
    }
    out += '-';
    appendTwoDigits(out, date.month());
    out += '-';
    appendTwoDigits(out, date.day());
    out += 'T';
    appendTwoDigits(out, time.hour());
    out += ':';
    appendTwoDigits(out, time.minute());
    // The row's time is counted in whole minutes, so the seconds are fixed.
    out += ":00";
    const int offset = row.utcOffsetMinutes();
    // The sign comes from the whole offset, since the hours alone can lose it: -30 minutes has 0
    // hours and must read "-00:30".
    out += offset < 0 ? '-' : '+';
    const int magnitude = offset < 0 ? -offset : offset;
    appendTwoDigits(out, magnitude / 60);
    out += ':';
    appendTwoDigits(out, magnitude % 60);
}

std::string decimal(CountValue value) {
    std::string digits;
    // Digits come out lowest first and are reversed on return: 507 collects "705". Testing after
    // the first pass makes zero "0" instead of an empty string.
    do {
        digits += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return {digits.rbegin(), digits.rend()};
}

void appendCsvField(std::string& out, const QString& field) {
    // An empty field stays bare, and the isEmpty test also keeps front() and back() from being
    // called on an empty string.
    const bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') ||
                        field.contains(u'\r') ||
                        (!field.isEmpty() && (field.front() == u' ' || field.back() == u' '));
    if (!quoted) {
        appendUtf8(out, field);
        return;
    }
    out += '"';
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    appendUtf8(out, doubled);
    out += '"';
}

void appendJsonString(std::string& out, const QString& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    for (const char c : utf8) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and so less
        // than 0x20; as unsigned they pass through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendHtmlText(std::string& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
}

int displayWidth(const QString& text) {
    int width = 0;
    // UCS-4 joins surrogate pairs, so an emoji outside the basic plane is measured once. Widths
    // add up per code point: "e" with a combining acute takes 1, two CJK ideographs take 4.
    for (const char32_t c : text.toUcs4()) {
        width += charWidth(c);
    }
    return width;
}

}  // namespace ostrivel
