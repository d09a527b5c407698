// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over's wait: the work runs on a thread of its own while the GUI thread goes on
// handling events, and its failure comes back to the caller.
#include "window/printing/off_thread_call.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/window/window_fixture.h"

namespace ostrivel::testing {
namespace {

// Work that posts an event to the GUI thread and waits for it to be handled, giving up after
// ten seconds: the work sees it handled only where the GUI thread goes on handling events while
// it waits for the work.
void expectEventsHandledDuringTheWork() {
    const auto handled = std::make_shared<std::atomic<bool>>(false);
    bool seen = false;
    callOffThread([&] {
        QMetaObject::invokeMethod(
            qApp, [handled] { handled->store(true); }, Qt::QueuedConnection);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!handled->load() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        seen = handled->load();
    });
    EXPECT_TRUE(seen) << "the GUI thread handled no event while the work ran";
}

TEST(OffThreadCall, TheGuiThreadHandlesEventsWhileTheWorkRuns) {
    expectEventsHandledDuringTheWork();
}

// After a quit request (closing the window during a run) a nested event loop would return at
// once; the wait must still handle events until the work is done.
TEST(OffThreadCall, EventsAreStillHandledAfterAQuitRequest) {
    QCoreApplication::exit(0);
    expectEventsHandledDuringTheWork();
    // The request is still pending for the message loop; let it take it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(OffThreadCall, TheWorksFailureIsThrownToTheCaller) {
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id ranOn;
    EXPECT_THROW(callOffThread([&] {
                     ranOn = std::this_thread::get_id();
                     throw std::runtime_error("the print server went away");
                 }),
                 std::runtime_error);
    EXPECT_NE(ranOn, gui);
    int value = 0;
    callOffThread([&] { value = 42; });
    EXPECT_EQ(value, 42);
}

}  // namespace
}  // namespace ostrivel::testing
