// The hand-over's wait: the work runs on a thread of its own while the GUI thread goes on
// handling events, and its failure comes back to the caller.
#include "main/off_thread_call.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/main/window_fixture.h"

namespace ostrivel::testing {
namespace {

// Work that can only end once the GUI thread has run a timer of its own: were the GUI thread
// blocked in the wait, the call would never return (the test's time limit would end it).
void workWaitingForTheGuiThread() {
    std::atomic<bool> released{false};
    QTimer::singleShot(0, qApp, [&] { released.store(true); });
    callOffThread([&] {
        while (!released.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_TRUE(released.load());
}

TEST(OffThreadCall, TheGuiThreadHandlesEventsWhileTheWorkRuns) {
    workWaitingForTheGuiThread();
}

// After a quit request (closing the window during a run) a nested event loop would return at
// once; the wait must still handle events until the work is done.
TEST(OffThreadCall, EventsAreStillHandledAfterAQuitRequest) {
    QCoreApplication::exit(0);
    workWaitingForTheGuiThread();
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
