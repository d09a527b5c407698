// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <mutex>

namespace ostrivel::read_ahead {

// The state of one directory read for a run, in four parts that change apart: how far it is
// read, whether the walk wants it, and what each of its two takers (the listing of its entries
// and the walk below it) has taken. Each part changes only as its table allows, and only under
// the read-ahead's lock (changeState). The tables below are the ones the code consults
// (kReadSteps and the others); docs/architecture.md names them.
//
// ReadState: how far the directory is read.
//
//   from      to       when
//   Unread    Opening  a reader, or the caller that needs it, takes it up
//   Opening   Reading  it opened: its entries are to be read
//   Opening   Done     it did not open, or opened with nothing to give (its status says which)
//   Opening   Broken   opening it threw
//   Reading   Paused   its reader stops: it holds its share of entries, one batch was read for
//                      the caller, it leads back to one of its own parents, or the run stops
//   Reading   Done     its last entry is read
//   Reading   Broken   reading it threw
//   Paused    Reading  a reader, or the caller that needs more, takes it up again
//
// Opening and Reading are the only states in which a thread works on the directory with the
// lock let go; no other thread takes it up then, and one that needs more of it waits (the
// read-ahead's `progress_`). Done and Broken are final: a Broken directory fails whoever waits
// for it, and a new request for it is read anew.
enum class ReadState : unsigned char { Unread, Opening, Reading, Paused, Done, Broken };

// Demand: whether the walk wants the directory yet.
//
//   from      to       when
//   Foreseen  Queued   there is room ahead of the walk: it becomes a task for the readers
//   Foreseen  Asked    the walk or the listing asks for it before a reader came to it
//   Queued    Asked    the walk or the listing asks for it
//   Foreseen  Passed   the walk asked for one after it, or the run ended
//   Queued    Passed   the same, once queued
//
// A directory made from its parent's entries begins Foreseen; one the walk asks for that was
// not foreseen begins Asked. Foreseen ones are the read-ahead's `foreseen_`, Queued ones its
// `ahead_`. Asked and Passed are final; a Passed directory is read no further ahead.
enum class Demand : unsigned char { Foreseen, Queued, Asked, Passed };

// ListingClaim: what the listing of the directory's matching entries has taken.
//
//   from       to       when
//   Unclaimed  Claimed  the listing asks for the directory and waits for its first match
//   Claimed    Live     an entry matched: the listing reads them through a view
//   Claimed    Forgone  nothing matched or it did not open (nothing to list), or the run
//                       ended while the listing waited
//   Unclaimed  Forgone  the walk reads on without a listing, the directory is Passed, or the
//                       run ended
//   Live       Forgone  the listing's view is let go, or the run ended
//
// Matching entries are kept for the listing only while it is Unclaimed, Claimed or Live; a
// second request for a claimed listing reads the directory anew, as asked.
enum class ListingClaim : unsigned char { Unclaimed, Claimed, Live, Forgone };

// WalkClaim: whether the walk has taken the directory's subdirectories; a second request
// reads it anew.
//
//   from       to       when
//   Unclaimed  Claimed  the walk asks for the directory
enum class WalkClaim : unsigned char { Unclaimed, Claimed };

// One allowed step: from, to.
template <typename State>
struct Step {
    State from;
    State to;
};

inline constexpr std::array kReadSteps{
    Step<ReadState>{ReadState::Unread, ReadState::Opening},
    Step<ReadState>{ReadState::Opening, ReadState::Reading},
    Step<ReadState>{ReadState::Opening, ReadState::Done},
    Step<ReadState>{ReadState::Opening, ReadState::Broken},
    Step<ReadState>{ReadState::Reading, ReadState::Paused},
    Step<ReadState>{ReadState::Reading, ReadState::Done},
    Step<ReadState>{ReadState::Reading, ReadState::Broken},
    Step<ReadState>{ReadState::Paused, ReadState::Reading},
};

inline constexpr std::array kDemandSteps{
    Step<Demand>{Demand::Foreseen, Demand::Queued}, Step<Demand>{Demand::Foreseen, Demand::Asked},
    Step<Demand>{Demand::Queued, Demand::Asked},    Step<Demand>{Demand::Foreseen, Demand::Passed},
    Step<Demand>{Demand::Queued, Demand::Passed},
};

inline constexpr std::array kListingSteps{
    Step<ListingClaim>{ListingClaim::Unclaimed, ListingClaim::Claimed},
    Step<ListingClaim>{ListingClaim::Claimed, ListingClaim::Live},
    Step<ListingClaim>{ListingClaim::Claimed, ListingClaim::Forgone},
    Step<ListingClaim>{ListingClaim::Unclaimed, ListingClaim::Forgone},
    Step<ListingClaim>{ListingClaim::Live, ListingClaim::Forgone},
};

inline constexpr std::array kWalkSteps{
    Step<WalkClaim>{WalkClaim::Unclaimed, WalkClaim::Claimed},
};

template <typename State, std::size_t N>
constexpr bool inSteps(const std::array<Step<State>, N>& steps, State from, State to) {
    for (const Step<State>& step : steps) {
        if (step.from == from && step.to == to) {
            return true;
        }
    }
    return false;
}

// Whether a directory's state may change from `from` to `to`.
constexpr bool allowedStep(ReadState from, ReadState to) {
    return inSteps(kReadSteps, from, to);
}
constexpr bool allowedStep(Demand from, Demand to) {
    return inSteps(kDemandSteps, from, to);
}
constexpr bool allowedStep(ListingClaim from, ListingClaim to) {
    return inSteps(kListingSteps, from, to);
}
constexpr bool allowedStep(WalkClaim from, WalkClaim to) {
    return inSteps(kWalkSteps, from, to);
}

// Every change of a directory's state is made here, with the read-ahead's lock held: a step
// the tables do not allow is a fault of the read-ahead's, caught in debug builds.
template <typename State>
void changeState(State& state, State to, const std::unique_lock<std::mutex>& lock) {
    assert(lock.owns_lock() && "a directory's state changes only under the read-ahead's lock");
    assert(allowedStep(state, to) && "a directory's state changes only as its table allows");
    (void)lock;
    state = to;
}

}  // namespace ostrivel::read_ahead
