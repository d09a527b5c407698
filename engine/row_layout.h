#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/page_device.h"
#include "engine/print_state.h"

namespace ostrivel {

// The texts of one row's fields, formatted for printing; a field that is not ticked is nothing
// and takes no room. A size or date may be any text (one that could not be read prints as
// whatever stands in for it); an empty text draws nothing and keeps its field's room.
struct RowTexts {
    std::optional<QString> shortName;
    std::optional<QString> longName;
    std::optional<QString> size;
    std::optional<QString> date;
    std::optional<QString> attributes;
};

struct PlacedText {
    int x = 0;
    QString text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct RowPlacement {
    std::vector<PlacedText> texts;  // left to right, empty texts left out
    int next = 0;                   // the x after the last field, as the fields advance it
};

// Where the fields of a row stand between `start` and `end`, with the widths measured for the
// job: each field after the one before and its gap, the long name in the room measured for it,
// the size right-aligned in its field. Nothing passes `end` and no two texts touch: where they
// would, the names and attributes are cut from their ends (the long name first, keeping a whole
// gap before what follows it) and a size or date, which is never cut, moves left instead.
RowPlacement layOutRow(const RowTexts& row, const PrintState& state, int start, int end,
                       PageDevice& device);

}  // namespace ostrivel
