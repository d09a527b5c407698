// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "engine/fs/file_system.h"
#include "engine/fs/search_path.h"
#include "engine/listing/directory_block.h"
#include "engine/text/collation.h"

namespace ostrivel {

// What the walk does with the subdirectories it finds.
class SubdirectoryVisitor {
  public:
    virtual ~SubdirectoryVisitor() = default;
    // Called before each entry is looked at (the run's message pause); false ends the walk.
    virtual bool carryOn() = 0;
    // True once the run is cancelled; asked, without a pause, before each subdirectory.
    virtual bool cancelled() const = 0;
    // A subdirectory of the directory whose SearchPath reads `parentText` is about to be listed.
    virtual void entering(const QString& parentText) = 0;
    // Lists `sub` and tells how its scan opened it; an Unreadable one is not walked.
    virtual OpenStatus list(const SearchPath& sub) = 0;
};

// Hands every subdirectory below `top`'s directory to `visitor`, depth first, each before its
// own subdirectories, siblings in name order (`collator`'s, ascending, ties by their bytes).
// Every entry is looked at, whatever the pattern: the pattern chooses the files of each
// directory, not which directories are walked. No directory already on the current path is
// entered (a bind mount or a similar loop), and no symbolic link or name beginning with a dot.
// A directory whose subdirectories cannot be read goes to `unreadable` with the system's
// reason, so do levels whose reading stopped at an error.
void walkSubdirectories(FileSystem& fileSystem, const SearchPath& top, const Collator& collator,
                        SubdirectoryVisitor& visitor, std::vector<UnreadableDirectory>& unreadable);

}  // namespace ostrivel
