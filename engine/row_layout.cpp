#include "engine/row_layout.h"

#include <algorithm>

#include "engine/text_fit.h"

namespace ostrivel {

namespace {

struct Slot {
    int x = 0;
    QString text;
    bool whole = false;  // a number or date: moved, never cut
    int space = 0;       // the least room between this text and the next
    int width = -1;      // measured once, when first needed
};

int widthOf(Slot& slot, PageDevice& device) {
    if (slot.width < 0) {
        slot.width = device.textWidth(slot.text);
    }
    return slot.width;
}

// The fields at the places their widths give them.
std::vector<Slot> placedFields(const RowTexts& row, const PrintState& state, int start,
                               PageDevice& device, int& next) {
    const int gap = state.columnGap;
    const int halfGap = gap / 2;
    std::vector<Slot> fields;
    fields.reserve(5);
    int x = start;
    if (row.shortName) {
        fields.push_back({x, *row.shortName, false, halfGap});
        x += state.shortNameWidth + gap;
    }
    if (row.longName) {
        Slot& longName = fields.emplace_back(Slot{x, {}, false, gap});
        longName.text = cutToWidth(*row.longName, state.longNameWidth, device, &longName.width);
        // A room below zero pulls the next field back, but never over the short name.
        const int floor = row.shortName ? x - gap + halfGap : x;
        x = std::max(x + state.longNameWidth + gap, floor);
    }
    if (row.size) {
        const int width = device.textWidth(*row.size);
        fields.push_back({x + state.sizeWidth - width, *row.size, true, halfGap, width});
        x += state.sizeWidth + gap;
    }
    if (row.date) {
        fields.push_back({x, *row.date, true, halfGap});
        x += state.dateWidth + gap;
    }
    if (row.attributes) {
        fields.push_back({x, *row.attributes, false, halfGap});
    }
    next = x;
    return fields;
}

// From the right: each text ends before `end` and leaves its room before the next text.
void keepApart(std::vector<Slot>& fields, int start, int end, PageDevice& device) {
    std::optional<int> nextLeft;
    for (auto slot = fields.rbegin(); slot != fields.rend(); ++slot) {
        if (slot->text.isEmpty()) {
            continue;
        }
        const int bound = nextLeft ? std::min(end, *nextLeft - slot->space) : end;
        const int width = widthOf(*slot, device);
        if (slot->whole) {
            if (slot->x + width > bound) {
                slot->x = std::max(start, bound - width);
            }
        } else if (slot->x + width > bound) {
            slot->text = cutToWidth(slot->text, bound - slot->x, device);
            if (slot->text.isEmpty()) {
                continue;
            }
        }
        nextLeft = slot->x;
    }
}

}  // namespace

RowPlacement layOutRow(const RowTexts& row, const PrintState& state, int start, int end,
                       PageDevice& device) {
    RowPlacement placement;
    std::vector<Slot> fields = placedFields(row, state, start, device, placement.next);
    keepApart(fields, start, end, device);
    for (Slot& slot : fields) {
        if (!slot.text.isEmpty()) {
            placement.texts.push_back({slot.x, std::move(slot.text)});
        }
    }
    return placement;
}

}  // namespace ostrivel
