/*
 * Checks a countdown by setting its target and then moving a hand-driven loop forward, so no test
 * waits in real time. The fixture pins TimeUtils to T0, and the loop's progress then drives both
 * the remaining time and the pending completion. Two counters, fed by the listener's signals, tell
 * a change of target apart from the end of a countdown.
 */
#include "orvane/utils/TimeListener.h"
#include "common/ManualLoop.h"
#include "orvane/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using orvane::TimeListener;
using orvane::TimeUtils;
using testing_support::ManualLoop;

namespace {

// Whole milliseconds of this size fit a double exactly, so sums with T0 can be compared without a
// tolerance.
constexpr double T0 = 1.7e12;

class TimeListenerTest : public testing::Test {
protected:
    void SetUp() override { TimeUtils::setNow(T0); }
    void TearDown() override { TimeUtils::useSystemClock(); }

    // Counts what the listener tells.
    void watch(TimeListener& l) {
        l.signalChanged().add([this] { ++changed; });
        l.signalCompleted().add([this] { ++completed; });
    }

    ManualLoop loop;
    int changed = 0;
    int completed = 0;
};

} // namespace

TEST_F(TimeListenerTest, CountsDownToADateThenSignalsAndResolves) {
    TimeListener l;
    watch(l);
    EXPECT_TRUE(std::isnan(l.milliseconds()));
    std::vector<bool> results;
    l.promise().then([&](bool v) { results.push_back(v); });

    l.setDate(T0 + 5000);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(l.milliseconds(), 5000);
    EXPECT_EQ(l.seconds(), 5);
    EXPECT_EQ(l.date(), T0 + 5000);

    loop.advance(3000);
    EXPECT_EQ(l.milliseconds(), 2000);
    loop.advance(2000);
    EXPECT_EQ(completed, 0); // completion comes `delay` after the target
    EXPECT_TRUE(results.empty());
    loop.advance(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(l.milliseconds(), -30);

    loop.advance(60000);
    EXPECT_EQ(completed, 1);
    // The signal tells that a target was set, not that time passes: one setDate gives one change,
    // even after completion.
    EXPECT_EQ(changed, 1);
}

TEST_F(TimeListenerTest, SettingThePastCompletesOnlyARunningCountdown) {
    TimeListener l;
    watch(l);
    l.setMilliseconds(0); // no target before: nothing to complete
    loop.advance(1000);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(changed, 1);

    l.setSeconds(6);
    loop.advance(1000);
    // Jumping past the target completes inside the call, without the usual 30 ms, as the loop does
    // not move before the check.
    l.setMilliseconds(-1); // 5 s were left
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(l.milliseconds(), -1);
    l.setMilliseconds(-5); // already past: no second completion
    loop.advance(10000);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimeListenerTest, EachSetRestartsTheCountdown) {
    TimeListener l;
    watch(l);
    l.setMilliseconds(1000);
    loop.advance(500);
    // The first target would complete at 1030 ms. This call moves the target to 1500 and the
    // completion to 1530, so the check at 1500 still sees none.
    l.setMilliseconds(1000);
    loop.advance(1000);
    EXPECT_EQ(completed, 0);
    loop.advance(30);
    EXPECT_EQ(completed, 1);
    l.setMilliseconds(200);
    loop.advance(230);
    EXPECT_EQ(completed, 2);
}

TEST_F(TimeListenerTest, StopAndDisposeSilenceIt) {
    TimeListener l;
    watch(l);
    l.setMilliseconds(1000);
    EXPECT_EQ(&l.stop(), &l);
    loop.advance(2000);
    EXPECT_EQ(completed, 0);

    l.setMilliseconds(1000);
    l.dispose();
    EXPECT_EQ(l.signalChanged().numListeners(), 0u);
    EXPECT_EQ(l.signalCompleted().numListeners(), 0u);
    loop.advance(2000);
    EXPECT_EQ(completed, 0);

    {
        TimeListener gone;
        gone.setMilliseconds(100);
    }
    EXPECT_EQ(loop.loop().timerCount(), 0u); // destruction cancels the pending completion
}

TEST_F(TimeListenerTest, PromiseSettlesAtTheFirstCompletionAfterItWasAsked) {
    TimeListener l;
    l.setMilliseconds(100);
    loop.advance(200); // completes before anyone asked
    auto p = l.promise();
    EXPECT_FALSE(p.completed());

    int calls = 0;
    p.then([&](bool) { ++calls; });
    // Completes after 130 ms, within the 200 below, and settles p; the countdown after it must not
    // call the handler again.
    l.setMilliseconds(100);
    loop.advance(200);
    EXPECT_EQ(calls, 1);
    l.setMilliseconds(100);
    loop.advance(200);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(l.promise() == p);
    EXPECT_TRUE(p.resolved());
}
