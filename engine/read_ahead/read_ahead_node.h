// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/fs/file_system.h"
#include "engine/read_ahead/read_ahead_states.h"

namespace ostrivel::read_ahead {

// An entry as read, and what it is to the listing and the walk.
struct ReadEntry {
    DirEntry entry;
    bool matched = false;
    bool walked = false;
};

struct Subdirectory {
    qint64 index = 0;  // the entry's place among all entries of its directory
    DirEntry entry;
};

// One directory read for a run: read once, seen by the listing (its matching entries) and by
// the walk (every entry, subdirectories by name). What it is comes first and does not change;
// everything from `path` on is guarded by the read-ahead's lock, and its states (see
// read_ahead_states.h) change only through changeState.
struct Node {
    std::shared_ptr<Node> parent;  // keeps the parent's directory open for opening this one
    int depth = 0;                 // below the top
    int index = 0;                 // among its parent's subdirectories, in the walk's order
    bool rooted = false;           // the top, or below it through directories read here
    QByteArray key;                // the path relative to the parent's directory
    QString pattern;               // what the listing matches
    FileSystem* fs = nullptr;      // what it is read through: its run's

    SearchPath path;  // what to open; the text goes once the subdirectories are made
    ReadState read = ReadState::Unread;
    Demand demand = Demand::Asked;
    ListingClaim listing = ListingClaim::Unclaimed;
    WalkClaim walk = WalkClaim::Unclaimed;

    // How it opened, once it has (read past Opening).
    OpenStatus status = OpenStatus::NothingFound;
    QString reason;
    std::unique_ptr<DirectoryEnumeration> inner;
    bool selfKnown = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool realNames = false;
    bool onPath = false;  // one of its own ancestors, as a bind mount leads back: not read ahead

    std::vector<DirEntry> matched;  // entries for the listing; those from `taken` on are held
    std::size_t taken = 0;
    bool anyMatched = false;
    std::vector<Subdirectory> subdirectories;
    qint64 total = 0;
    QString readError;
    std::vector<std::weak_ptr<Node>> children;

    // Opening or Reading: a thread works on it with the lock let go.
    bool inProgress() const { return read == ReadState::Opening || read == ReadState::Reading; }
    // Read past its opening: its status and `inner` are known.
    bool opened() const {
        return read == ReadState::Reading || read == ReadState::Paused || read == ReadState::Done;
    }
    bool done() const { return read == ReadState::Done; }
    // Nobody will take its matching entries: they are not kept.
    bool listingForgone() const { return listing == ListingClaim::Forgone; }
    // Read ahead, not asked for: Foreseen, Queued, or Passed by the walk without being asked.
    bool unasked() const { return demand != Demand::Asked; }
};

// Compares two directories' places in the walk's depth-first order: a directory before what is
// below it, siblings by their index. It climbs the parents rather than keep a path per
// directory, whose length would make a deep tree's read-ahead cost the square of its depth.
struct WalkOrder {
    bool operator()(const Node* a, const Node* b) const;
};

template <typename T>
using InWalkOrder = std::map<const Node*, T, WalkOrder>;

}  // namespace ostrivel::read_ahead
