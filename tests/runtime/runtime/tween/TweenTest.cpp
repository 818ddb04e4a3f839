/*
 * Checks single tweens, timelines, the juggler and the named eases through plain doubles, whose
 * addresses serve as the tweens' targets. Most tests advance an animation by hand, in seconds, and
 * compare the value with the one worked out from the ease; the juggler test lets the frames of a
 * manual loop do it.
 */
#include "common/ManualLoop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testing_support::ManualLoop;

TEST(Tween, AnimatesAfterDelayWithEaseAndCallbacks) {
    double x = 10;
    std::vector<std::string> log;
    rt::Tween t(&x, 1.0, rt::ease::easeIn);
    t.animate(x, 20).setDelay(0.5);
    t.onStart = [&] { log.push_back("start"); };
    t.onComplete = [&] { log.push_back("complete"); };
    t.advanceTime(0.4);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_TRUE(log.empty());
    x = 12; // start values are read when the delay ends
    // 0.4 + 0.6 s is 0.5 s past the delay, so half of the tween has played: 12 + 8 * 0.5 * 0.5 =
    // 14.
    t.advanceTime(0.6);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(x, 12 + 8 * 0.25, 1e-9); // 0.5 s past the delay, eased quadratically
    t.advanceTime(0.25);
    EXPECT_NEAR(x, 12 + 8 * 0.5625, 1e-9);
    // Only 0.25 s was left to play, so 0.2 of the 0.45 s comes back.
    EXPECT_NEAR(t.advance(0.45), 0.2, 1e-12); // leftover after completion
    EXPECT_DOUBLE_EQ(x, 20);
    EXPECT_TRUE(t.isComplete());
    EXPECT_EQ(log.back(), "complete");
}

TEST(Tween, RepeatsReverseAndCountsCycles) {
    double x = 0;
    int repeats = 0, completes = 0;
    rt::Tween t(&x, 1.0);
    // The count includes the first cycle: 3 cycles last 3 s and have 2 repeats between them. With
    // reverse on, the second runs from 1 back to 0, and the third runs forward again, so the tween
    // ends on 1.
    t.animate(x, 1).setRepeatCount(3).setReverse(true);
    t.onRepeat = [&] { ++repeats; };
    t.onComplete = [&] { ++completes; };
    EXPECT_DOUBLE_EQ(t.totalTime(), 3);
    t.advanceTime(1.5);
    EXPECT_NEAR(x, 0.5, 1e-9);
    t.advanceTime(1.0);
    EXPECT_NEAR(x, 0.5, 1e-9);
    t.advanceTime(10);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(x, 1);
}

TEST(Tween, FinishJumpsToTheEndAndRewindReplays) {
    double x = 0;
    int completes = 0;
    rt::Tween t(&x, 2.0);
    t.animate(x, 5);
    t.onComplete = [&] { ++completes; };
    t.finish();
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_EQ(completes, 1);
    // Finishing a completed tween does not report completion again.
    t.finish();
    EXPECT_EQ(completes, 1);
    x = 0;
    t.rewind();
    t.advanceTime(1);
    EXPECT_DOUBLE_EQ(x, 2.5);
}

TEST(Tween, CompletionCallbackMayReuseTheTween) {
    double x = 0;
    auto t = std::make_shared<rt::Tween>(&x, 1.0);
    t->animate(x, 1);
    int restarts = 0;
    t->onComplete = [&] {
        // Only the first completion resets the tween, so a further one would let it stay complete.
        // The reset happens inside the tween's own advance, which must not mark it complete
        // afterwards.
        if (++restarts < 2) {
            t->reset(&x, 1.0);
            t->animate(x, 0);
        }
    };
    t->advanceTime(1.5);
    EXPECT_FALSE(t->isComplete());
    t->advanceTime(1);
    EXPECT_TRUE(t->isComplete());
    EXPECT_DOUBLE_EQ(x, 0);
}

TEST(Timeline, PlaysInSequencePassingLeftoverTime) {
    double a = 0, b = 0;
    rt::Timeline tl;
    auto ta = std::make_shared<rt::Tween>(&a, 1.0);
    ta->animate(a, 1);
    auto tb = std::make_shared<rt::Tween>(&b, 1.0);
    tb->animate(b, 1);
    // A null part is skipped without breaking the chain, hence the size of 2.
    tl.append(ta).append(nullptr).append(tb);
    EXPECT_EQ(tl.size(), 2u);
    EXPECT_DOUBLE_EQ(tl.totalTime(), 2);
    // The first tween needs 1 s, and the remaining 0.25 s goes to the second within the same call.
    tl.advanceTime(1.25);
    EXPECT_DOUBLE_EQ(a, 1);
    EXPECT_DOUBLE_EQ(b, 0.25);
    bool done = false;
    tl.onComplete = [&] { done = true; };
    tl.advanceTime(1);
    EXPECT_TRUE(done);

    rt::Timeline empty;
    bool emptyDone = false;
    empty.onComplete = [&] { emptyDone = true; };
    // With nothing to play, even a step of no length completes the timeline.
    empty.advanceTime(0);
    EXPECT_TRUE(emptyDone);
}

TEST(Juggler, FramesAdvanceAnimationsAndDropCompletedOnes) {
    ManualLoop m;
    double x = 0;
    auto& j = m.loop().juggler();
    j.tween(&x, 0.5)->animate(x, 30);
    int calls = 0;
    // The two calls fall due at 250 and 500 ms, so the stops at 250 and 550 ms see one and then
    // both.
    j.delayCall([&] { ++calls; }, 0.25)->setRepeatCount(2);
    EXPECT_TRUE(j.containsTweens(&x));
    m.advance(250);
    EXPECT_NEAR(x, 15, 1e-6);
    EXPECT_EQ(calls, 1);
    m.advance(300);
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(j.size(), 0u);

    j.tween(&x, 1)->animate(x, 0);
    // Removing a tween leaves its target where it is: x neither moves on nor jumps to the end
    // value 0.
    j.removeTweens(&x);
    m.advance(1000);
    EXPECT_DOUBLE_EQ(x, 30);
}

TEST(Ease, NamedEasesStartAndEndInPlace) {
    for (const char* name : {"linear", "easeIn", "easeOut", "easeInOut", "easeOutBack", "easeInBack", "easeOutBounce",
                             "easeOutElastic", "easeInOutSine", "easeInOutCubic"}) {
        rt::EaseFn f = rt::ease::byName(name);
        // An unknown name gives null, so this has to stop the test before f is called.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_NEAR(f(0), 0, 1e-9) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
    EXPECT_EQ(rt::ease::byName("nope"), nullptr);
}
