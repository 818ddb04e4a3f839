/*
 * Checks the order and timing of timers, ticks and frames on a loop whose clock moves only when a
 * test says so. ManualLoop's advance() passes virtual milliseconds and runs what falls due on the
 * way, while flush() runs queued ticks without moving time. Results are therefore exact, and no
 * test waits for real time.
 */
#include "common/ManualLoop.h"
#include "runtime/loop/RealClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using testing_support::ManualLoop;

TEST(Loop, TimersFireInTimeThenSchedulingOrder) {
    ManualLoop m;
    std::vector<std::string> log;
    m.loop().setTimeout(20, [&] { log.push_back("b20"); });
    m.loop().setTimeout(10, [&] { log.push_back("a10"); });
    m.loop().setTimeout(20, [&] { log.push_back("c20"); });
    auto cancelled = m.loop().setTimeout(15, [&] { log.push_back("never"); });
    m.loop().clearTimer(cancelled);
    // Stops just short of 20, so only the 10 ms timer has fired. The remaining 0.1 then brings in
    // both 20 ms timers, in the order they were set.
    m.advance(19.9);
    EXPECT_EQ(log, (std::vector<std::string>{"a10"}));
    m.advance(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a10", "b20", "c20"}));
    EXPECT_EQ(m.loop().timerCount(), 0u);
}

TEST(Loop, TimerSeesItsOwnDueTime) {
    ManualLoop m;
    double seen = -1;
    // The clock stops at each due time on its way to 5000, so the callback reads 2000 and not the
    // end of the advance.
    m.loop().setTimeout(2000, [&] { seen = m.now(); });
    m.advance(5000);
    EXPECT_DOUBLE_EQ(seen, 2000);
    EXPECT_DOUBLE_EQ(m.now(), 5000);
}

TEST(Loop, IntervalRepeatsUntilCleared) {
    ManualLoop m;
    int runs = 0;
    // Declared before the callback, which captures it by reference: the real id is known only once
    // setInterval() has returned.
    rt::TimerId id = 0;
    id = m.loop().setInterval(100, [&] {
        if (++runs == 3)
            m.loop().clearTimer(id);
    });
    m.advance(1000);
    EXPECT_EQ(runs, 3);
}

TEST(Loop, ZeroIntervalCannotStarveTheLoop) {
    ManualLoop m;
    int runs = 0;
    m.loop().setInterval(0, [&] { ++runs; });
    m.advance(10);
    // An interval of 0 is held to about one run per millisecond; without such a floor advance()
    // would never get past the first moment.
    EXPECT_GE(runs, 10);
    EXPECT_LE(runs, 11);
}

TEST(Loop, NextTickRunsLaterInOrderAndChainsWithinOneFlush) {
    ManualLoop m;
    std::vector<int> log;
    m.loop().nextTick([&] {
        log.push_back(1);
        // Queued while the first tick runs, so it lands behind the second one but is still handled
        // by the same flush.
        m.loop().nextTick([&] { log.push_back(3); });
    });
    m.loop().nextTick([&] { log.push_back(2); });
    EXPECT_TRUE(log.empty());
    m.flush();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(m.now(), 0);
}

TEST(Loop, FramesRunAtSixtyHertzWithFixedLength) {
    ManualLoop m;
    std::vector<double> lengths;
    auto id = m.loop().addFrameHandler([&](double dt) { lengths.push_back(dt); });
    m.advance(1000);
    ASSERT_EQ(lengths.size(), 60u);
    EXPECT_DOUBLE_EQ(lengths.front(), 1.0 / 60);
    m.loop().removeFrameHandler(id);
    m.advance(1000);
    EXPECT_EQ(lengths.size(), 60u);
    // Frames go on being counted with no handler left: 60 in each of the two seconds.
    EXPECT_EQ(m.loop().frameCount(), 120u);
}

TEST(Loop, HandlerRemovingItselfDuringAFrameIsSafe) {
    ManualLoop m;
    int a = 0, b = 0;
    rt::FrameHandlerId ida = 0;
    ida = m.loop().addFrameHandler([&](double) {
        ++a;
        m.loop().removeFrameHandler(ida);
    });
    m.loop().addFrameHandler([&](double) { ++b; });
    // Frames come every 16.67 ms, so 100 ms hold 6 of them. The second handler misses none, not
    // even the one in which the first removes itself.
    m.advance(100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 6);
}

TEST(Loop, ThrowsNeverEscapeAndReachTheHandler) {
    ManualLoop m;
    std::vector<std::string> errors;
    m.loop().setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            errors.emplace_back(ex.what());
        }
    });
    m.loop().setTimeout(1, [] { throw std::runtime_error("timer"); });
    m.loop().nextTick([] { throw std::runtime_error("tick"); });
    bool after = false;
    m.loop().nextTick([&] { after = true; });
    m.loop().addFrameHandler([](double) { throw std::runtime_error("frame"); });
    // 17 ms are just enough for the timer at 1 ms and the first frame at 16.67 ms. The tick comes
    // before both, which gives the order of the errors below.
    EXPECT_NO_THROW(m.advance(17));
    EXPECT_TRUE(after);
    EXPECT_EQ(errors, (std::vector<std::string>{"tick", "timer", "frame"}));
}

TEST(Loop, AdvanceNeedsAManualClock) {
    auto clock = std::make_shared<rt::RealClock>();
    rt::Loop loop(clock);
    // Real time cannot be pushed forward by hand, so the call is refused.
    EXPECT_THROW(loop.advance(1), std::logic_error);
}
