// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "engine/fs/file_facts.h"

namespace ostrivel {

// What the rows are ordered by, and what the heading names; None when nothing is selected.
enum class SortField : quint8 { None, ShortName, LongName, Extension, Size, DateTime };
enum class SortOrder { Ascending, Descending };
// How many rows the user asks to stand side by side (the block may use fewer).
enum class Columns { One, Two, Four };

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

    virtual SortField sortField() const = 0;
    virtual SortOrder sortOrder() const = 0;
    virtual Columns columns() const = 0;

    // Face name of the printing font; empty when none is selected.
    virtual QString fontName() const = 0;
    // The selected size in points; nothing when no size is selected.
    virtual std::optional<int> fontSize() const = 0;

    virtual bool includeSubdirectories() const = 0;
    virtual bool directoriesOnly() const = 0;

    // The pattern as typed.
    virtual QString filePattern() const = 0;
    // The chosen directory as an absolute path; "/" for the root, no trailing "/" otherwise.
    virtual QString directory() const = 0;

    // The facts of each file beyond its names, type, size and time that the run's outputs show:
    // read once as a run begins, so its file system looks up these and its rows keep these, no
    // more. None unless a front end asks: the printout and the exports show none of them.
    virtual FileFacts wantedFacts() const { return {}; }
};

}  // namespace ostrivel
