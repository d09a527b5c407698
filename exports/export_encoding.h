// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "engine/common/counts.h"
#include "engine/listing/file_row.h"

namespace ostrivel {

// Appends the time of a row's last write in ISO 8601 with its offset from UTC:
// "2024-03-05T14:07:00+01:00"; nothing when the row has no time.
void appendIsoDateTime(std::string& out, const FileRow& row);

// A count in plain decimal digits, every one of them.
std::string decimal(CountValue value);

// One CSV field as RFC 4180 has it: in double quotes, its quotes doubled, when it holds a
// comma, a quote or a line break (or begins or ends with a blank, which readers may trim).
void appendCsvField(std::string& out, const QString& field);

// A JSON string, quotes included, with every control character escaped.
void appendJsonString(std::string& out, const QString& text);

// Text for HTML's content and quoted attributes: & < > " ' as character references.
void appendHtmlText(std::string& out, const QString& text);

// The columns a text takes in a terminal or a fixed-width font: wide and full-width characters
// (CJK, most emoji) two, combining marks and other zero-width characters none, every other
// character one.
int displayWidth(const QString& text);

}  // namespace ostrivel
