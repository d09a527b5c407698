#include "engine/errors.h"
#include "engine/print_engine.h"
#include "engine/rounding.h"

namespace ostrivel {

namespace {

int fontSizeFrom(const QString& text) {
    bool ok = false;
    const int points = text.toInt(&ok, 10);
    if (!ok) {
        throw EngineError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return points;
}

}  // namespace

// The order matters: the widths are measured in the font just set, and the settings are read
// here and nowhere else in the run (a change during the run must not reach these metrics).
void PrintEngine::measure() {
    state_.PixelsX = device_.pixelsX();
    state_.PixelsY = device_.pixelsY();
    state_.PageNum = 0;
    state_.Totals = {};
    state_.FontName = settings_.fontName();
    state_.FontSize = fontSizeFrom(settings_.fontSizeText());
    device_.setFontName(state_.FontName);
    device_.setFontSize(state_.FontSize);
    state_.ShortNameWidth = device_.textWidth(QStringLiteral("MMMMMMMM.MMM"));
    state_.DateWidth = device_.textWidth(QStringLiteral("99/99/99  99:99am"));
    state_.SizeWidth = device_.textWidth(QStringLiteral("9,999,999,999"));
    state_.AttrWidth = device_.textWidth(QStringLiteral("ARHS"));
    state_.LineHeight =
        roundedProduct(device_.textHeight(QStringLiteral("M")), factors::kLineSpacing);
    state_.ColumnGap = roundedInches(state_.PixelsX, factors::kColumnGap);
    measureLongNameWidth();
}

// The long name gets what is left of an eight-inch row after the other fields and their gaps.
// With Long Name off the earlier value stays: rows print it if Long Name is turned on mid-run.
void PrintEngine::measureLongNameWidth() {
    if (!settings_.longNameOn()) {
        return;
    }
    const int gap = state_.ColumnGap;
    int room = 8 * state_.PixelsX;
    if (settings_.shortNameOn()) {
        room -= state_.ShortNameWidth + gap;
    }
    if (settings_.dateOn()) {
        room -= state_.DateWidth + gap;
    }
    if (settings_.sizeOn()) {
        room -= state_.SizeWidth + gap;
    }
    if (settings_.attributesOn()) {
        room -= state_.AttrWidth + gap;
    }
    state_.LongNameWidth = room;
}

}  // namespace ostrivel
