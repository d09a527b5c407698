#pragma once

#include <QString>

namespace ostrivel {

// The choices that shape a printout, read live: the engine asks for a value each time it uses
// it, so a change the user makes during a message pause takes effect at the next read. The
// window implements this over its controls, the command line over its options, tests over a
// struct they can change from a pause.
class ListingSettings {
  public:
    virtual ~ListingSettings() = default;

    virtual bool shortNameOn() const = 0;
    virtual bool longNameOn() const = 0;
    virtual bool sizeOn() const = 0;
    virtual bool dateOn() const = 0;
    virtual bool attributesOn() const = 0;

    // 0 Short Name, 1 Long Name, 2 Extension, 3 Size, 4 Date/Time; -1 when nothing is selected.
    virtual int sortField() const = 0;
    // 0 ascending; any other value descending.
    virtual int sortOrder() const = 0;
    // Item index of the Columns choice: 0 one column, 1 two, any other value four.
    virtual int columns() const = 0;

    // Face name of the printing font; empty when none is selected.
    virtual QString fontName() const = 0;
    // Text of the selected size item ("8" to "12").
    virtual QString fontSizeText() const = 0;

    virtual bool includeSubdirectories() const = 0;
    virtual bool directoriesOnly() const = 0;

    // The pattern as typed.
    virtual QString filePattern() const = 0;
    // The chosen directory as an absolute path; "/" for the root, no trailing "/" otherwise.
    virtual QString directory() const = 0;
};

}  // namespace ostrivel
