// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/row_layout.h"

#include <algorithm>

#include "engine/layout/text_fit.h"

namespace ostrivel {

namespace {

// One ticked field: its text and the box it takes, never narrower than the text.
struct Field {
    QString text;
    int box = 0;
    int textWidth = 0;
    bool isLong = false;
    bool rightAligned = false;
};

struct Fields {
    std::vector<Field> items;
    int longRoom = 0;  // the long name's box, when it has one
    int fixedSum = 0;  // the boxes of the fields other than the long name
    int fixedCount = 0;
};

void addFixed(Fields& fields, const QString& text, int measured, int base, bool rightAligned,
              PageDevice& device) {
    const int width = device.textWidth(text);
    const int box = std::max(base, width);
    fields.items.push_back({text, box, width, false, rightAligned});
    // What this field takes beyond the width the long name's room was measured with.
    fields.longRoom -= std::max(0, box - measured);
    fields.fixedSum += box;
    ++fields.fixedCount;
}

Fields collect(const RowTexts& row, const PageState& state, const FieldWidths& widths,
               PageDevice& device) {
    Fields fields;
    fields.longRoom = state.longNameWidth;
    fields.items.reserve(5);
    if (row.shortName) {
        addFixed(fields, *row.shortName, state.shortNameWidth, widths.shortName, false, device);
    }
    if (row.longName) {
        fields.items.push_back({*row.longName, 0, 0, true, false});
    }
    if (row.size) {
        addFixed(fields, *row.size, state.sizeWidth, widths.size, true, device);
    }
    if (row.date) {
        addFixed(fields, *row.date, state.dateWidth, widths.date, false, device);
    }
    if (row.attributes) {
        addFixed(fields, *row.attributes, state.attrWidth, widths.attributes, false, device);
    }
    return fields;
}

void place(RowPlacement& placement, const Field& field, int x, int line) {
    if (field.text.isEmpty()) {
        return;
    }
    const int at = field.rightAligned ? x + field.box - field.textWidth : x;
    placement.texts.push_back({at, field.text, line});
}

// The long name in `room`, cut from its end; nothing where there is no room.
void fitLongName(Field& field, int room, PageDevice& device) {
    field.box = std::max(0, room);
    field.text = cutToWidth(field.text, field.box, device, &field.textWidth);
}

RowPlacement oneLine(Fields& fields, int start, int gap) {
    RowPlacement placement;
    placement.texts.reserve(fields.items.size());
    int x = start;
    for (const Field& field : fields.items) {
        place(placement, field, x, 0);
        x += field.box + gap;
    }
    placement.next = x;
    return placement;
}

// The row on as many lines as it takes: the fields up to the long name on the first line, the
// long name with the rest of it, then each further field where it fits whole.
RowPlacement severalLines(Fields& fields, int start, int end, int gap, PageDevice& device) {
    RowPlacement placement;
    placement.texts.reserve(fields.items.size());
    int x = start;
    int line = 0;
    bool lineEmpty = true;
    for (Field& field : fields.items) {
        if (field.isLong) {
            fitLongName(field, end - x, device);
        } else if (!lineEmpty && x + field.box > end) {
            ++line;
            x = start;
        }
        place(placement, field, x, line);
        x += field.box + gap;
        lineEmpty = false;
        if (field.isLong) {
            ++line;
            x = start;
            lineEmpty = true;
        }
    }
    placement.lines = lineEmpty ? line : line + 1;
    placement.next = x;
    return placement;
}

}  // namespace

FieldWidths FieldWidths::measured(const PageState& state) {
    return {state.shortNameWidth, state.sizeWidth, state.dateWidth, state.attrWidth};
}

void FieldWidths::widenTo(const RowTexts& row, PageDevice& device) {
    const auto widen = [&device](int& width, const std::optional<QString>& text) {
        if (text) {
            width = std::max(width, device.textWidth(*text));
        }
    };
    widen(shortName, row.shortName);
    widen(size, row.size);
    widen(date, row.date);
    widen(attributes, row.attributes);
}

RowPlacement layOutRow(const RowTexts& row, const PageState& state, const FieldWidths& widths,
                       int start, int end, PageDevice& device) {
    const int gap = state.columnGap;
    Fields fields = collect(row, state, widths, device);
    const auto longName = std::find_if(fields.items.begin(), fields.items.end(),
                                       [](const Field& f) { return f.isLong; });
    const int fixedExtent = fields.fixedSum + std::max(0, fields.fixedCount - 1) * gap;
    if (longName == fields.items.end()) {
        if (start + fixedExtent <= end) {
            return oneLine(fields, start, gap);
        }
        return severalLines(fields, start, end, gap, device);
    }
    // The long name gives way to what would pass the row's end; where nothing is left for it,
    // it goes, and only where the other fields still do not fit does the row take more lines.
    const int lineEnd = start + fixedExtent + (fields.fixedCount > 0 ? gap : 0);
    const int room = std::min(fields.longRoom, end - lineEnd);
    if (room >= 0) {
        fitLongName(*longName, room, device);
        return oneLine(fields, start, gap);
    }
    if (start + fixedExtent <= end) {
        fields.items.erase(longName);
        return oneLine(fields, start, gap);
    }
    return severalLines(fields, start, end, gap, device);
}

}  // namespace ostrivel
