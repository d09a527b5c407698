// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of a read-ahead directory's states: every step the read-ahead takes is allowed,
// every other refused, the final states have no way out, and every state can be reached from
// the one a directory begins in. A refused step, or one made without the lock, stops a debug
// build.

#include "engine/read_ahead/read_ahead_states.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostrivel::read_ahead {
namespace {

// One part of the state: its values, with names, and the steps the read-ahead takes, written
// out here apart from the tables the code consults.
template <typename State>
struct Machine {
    std::vector<std::pair<State, const char*>> states;
    std::vector<std::pair<State, State>> allowed;
    std::vector<State> initial;  // where a directory may begin
    std::vector<State> final;    // no step leads out
};

template <typename State>
std::string nameOf(const Machine<State>& m, State s) {
    for (const auto& [state, name] : m.states) {
        if (state == s) {
            return name;
        }
    }
    return "?";
}

template <typename State>
void expectTable(const Machine<State>& m) {
    const std::set<std::pair<State, State>> allowed(m.allowed.begin(), m.allowed.end());
    for (const auto& [from, fromName] : m.states) {
        for (const auto& [to, toName] : m.states) {
            const bool expected = allowed.count({from, to}) != 0;
            EXPECT_EQ(allowedStep(from, to), expected)
                << fromName << " -> " << toName << (expected ? " refused" : " allowed");
        }
    }
    for (const State f : m.final) {
        for (const auto& [to, toName] : m.states) {
            EXPECT_FALSE(allowedStep(f, to))
                << nameOf(m, f) << " is final, yet leads to " << toName;
        }
    }
    // Every state is reached from a beginning, so none in the table is dead.
    std::set<State> reached(m.initial.begin(), m.initial.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [from, to] : m.allowed) {
            if (reached.count(from) != 0 && reached.insert(to).second) {
                grew = true;
            }
        }
    }
    for (const auto& [state, name] : m.states) {
        EXPECT_EQ(reached.count(state), 1U) << name << " is never reached";
    }
}

TEST(ReadAheadStates, HowFarADirectoryIsRead) {
    using S = ReadState;
    expectTable(Machine<S>{
        {{S::Unread, "Unread"},
         {S::Opening, "Opening"},
         {S::Reading, "Reading"},
         {S::Paused, "Paused"},
         {S::Done, "Done"},
         {S::Broken, "Broken"}},
        {{S::Unread, S::Opening},
         {S::Opening, S::Reading},
         {S::Opening, S::Done},
         {S::Opening, S::Broken},
         {S::Reading, S::Paused},
         {S::Reading, S::Done},
         {S::Reading, S::Broken},
         {S::Paused, S::Reading}},
        {S::Unread},
        {S::Done, S::Broken},
    });
}

TEST(ReadAheadStates, WhetherTheWalkWantsIt) {
    using S = Demand;
    expectTable(Machine<S>{
        {{S::Foreseen, "Foreseen"},
         {S::Queued, "Queued"},
         {S::Asked, "Asked"},
         {S::Passed, "Passed"}},
        {{S::Foreseen, S::Queued},
         {S::Foreseen, S::Asked},
         {S::Queued, S::Asked},
         {S::Foreseen, S::Passed},
         {S::Queued, S::Passed}},
        {S::Foreseen, S::Asked},
        {S::Asked, S::Passed},
    });
}

TEST(ReadAheadStates, WhatTheListingHasTaken) {
    using S = ListingClaim;
    expectTable(Machine<S>{
        {{S::Unclaimed, "Unclaimed"},
         {S::Claimed, "Claimed"},
         {S::Live, "Live"},
         {S::Forgone, "Forgone"}},
        {{S::Unclaimed, S::Claimed},
         {S::Claimed, S::Live},
         {S::Claimed, S::Forgone},
         {S::Unclaimed, S::Forgone},
         {S::Live, S::Forgone}},
        {S::Unclaimed},
        {S::Forgone},
    });
}

TEST(ReadAheadStates, WhatTheWalkHasTaken) {
    using S = WalkClaim;
    expectTable(Machine<S>{
        {{S::Unclaimed, "Unclaimed"}, {S::Claimed, "Claimed"}},
        {{S::Unclaimed, S::Claimed}},
        {S::Unclaimed},
        {S::Claimed},
    });
}

TEST(ReadAheadStates, AnAllowedStepIsMadeUnderTheLock) {
    std::mutex m;
    std::unique_lock lock(m);
    ReadState state = ReadState::Unread;
    for (const ReadState to : {ReadState::Opening, ReadState::Reading, ReadState::Paused,
                               ReadState::Reading, ReadState::Done}) {
        changeState(state, to, lock);
        EXPECT_EQ(state, to);
    }
}

#ifndef NDEBUG
// Debug builds stop at a step the table refuses, and at one made without the lock.
TEST(ReadAheadStatesDeathTest, ARefusedStepOrOneWithoutTheLockStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::mutex m;
    EXPECT_DEATH(
        {
            std::unique_lock lock(m);
            ReadState state = ReadState::Done;
            changeState(state, ReadState::Reading, lock);
        },
        "as its table allows");
    EXPECT_DEATH(
        {
            std::unique_lock lock(m);
            ListingClaim claim = ListingClaim::Forgone;
            changeState(claim, ListingClaim::Live, lock);
        },
        "as its table allows");
    EXPECT_DEATH(
        {
            std::unique_lock lock(m, std::defer_lock);
            Demand demand = Demand::Foreseen;
            changeState(demand, Demand::Queued, lock);
        },
        "under the read-ahead's lock");
}
#endif

}  // namespace
}  // namespace ostrivel::read_ahead
