/*
 * Checks the helpers that chain tweens, add callbacks to them, finish them early and report a
 * running number. Where playback matters, a ManualLoop is created first and its juggler advances
 * the tweens as the test moves time; other tests call finish() directly and need no loop. Tween
 * times are in seconds, while the loop advances in milliseconds. The order of callbacks is read
 * from a log that each of them appends to.
 */
#include "orvane/utils/TweenUtils.h"
#include "common/ManualLoop.h"
#include "runtime/tween/Juggler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using orvane::TweenUtils;
using testing_support::ManualLoop;
using Log = std::vector<std::string>;

namespace {

// The tween is in no juggler yet: it stands still until a test adds it to one, queues it or
// finishes it. It writes to x, which must outlive it.
std::shared_ptr<rt::Tween> tweenOf(double& x, double to, double time) {
    auto t = std::make_shared<rt::Tween>(&x, time);
    t->animate(x, to);
    return t;
}

} // namespace

TEST(TweenUtils, QueuePlaysPartsOnceInOrderSkippingNothing) {
    ManualLoop m;
    auto& juggler = m.loop().juggler();
    double a = 0, b = 0;
    auto ta = juggler.tween(&a, 0.5); // already playing: must not also advance on its own
    ta->animate(a, 1);
    // wait(0) is null and is skipped like the plain nullptr, so three of the five parts remain:
    // 0.5 s for a, 0.5 s of waiting and 0.5 s for b, 1.5 s in all.
    auto tl = TweenUtils::queue(ta, TweenUtils::wait(0), nullptr, TweenUtils::wait(0.5), tweenOf(b, 1, 0.5));
    ASSERT_EQ(tl->size(), 3u);
    EXPECT_FALSE(juggler.contains(ta.get()));
    EXPECT_TRUE(juggler.contains(tl.get()));
    EXPECT_DOUBLE_EQ(tl->totalTime(), 1.5);

    m.advance(250);
    EXPECT_NEAR(a, 0.5, 1e-9);
    m.advance(500);
    EXPECT_DOUBLE_EQ(a, 1);
    EXPECT_DOUBLE_EQ(b, 0); // the wait holds b back
    m.advance(500);
    EXPECT_NEAR(b, 0.5, 1e-9);
    m.advance(250);
    EXPECT_DOUBLE_EQ(b, 1);
    EXPECT_TRUE(tl->isComplete());
}

TEST(TweenUtils, WaitAndEmptyQueue) {
    ManualLoop m;
    EXPECT_EQ(TweenUtils::wait(0), nullptr);
    EXPECT_EQ(TweenUtils::wait(-1), nullptr);
    EXPECT_DOUBLE_EQ(TweenUtils::wait(0.25)->totalTime(), 0.25);

    auto empty = TweenUtils::queue();
    EXPECT_EQ(empty->size(), 0u);
    bool done = false;
    // Set after queue() has returned and still called, so an empty queue completes on a later loop
    // step and not inside queue().
    empty->onComplete = [&] { done = true; };
    m.advance(17);
    EXPECT_TRUE(done);
}

TEST(TweenUtils, LaterCallbacksRunFirstThenTheTweensOwn) {
    double x = 0;
    Log log;
    auto t = tweenOf(x, 1, 1);
    t->onComplete = [&] { log.push_back("own"); };
    t->onStart = [&] { log.push_back("own start"); };
    EXPECT_EQ(TweenUtils::onComplete(t, [&] { log.push_back("A"); }), t);
    TweenUtils::onComplete(t, [&] { log.push_back("B"); });
    TweenUtils::onStart(t, [&] { log.push_back("start"); });
    // The tween has never advanced, yet finish() runs the start callbacks before the completion
    // ones.
    t->finish();
    EXPECT_EQ(log, (Log{"start", "own start", "B", "A", "own"}));
}

TEST(TweenUtils, CleanupRunsTheAddedCallbackOnce) {
    ManualLoop m;
    double x = 0;
    Log log;
    auto t = tweenOf(x, 1, 0.1);
    t->onComplete = [&] { log.push_back("own"); };
    TweenUtils::onComplete(
        t, [&] { log.push_back("once"); }, true);
    // This callback wraps the one-shot, which sits between it and the tween's own. When the
    // one-shot removes itself, neither neighbour may be lost, as the second run below shows.
    TweenUtils::onComplete(t, [&] { log.push_back("always"); }); // chained on top of the one-shot
    m.loop().juggler().add(t);
    m.advance(200);
    EXPECT_EQ(log, (Log{"always", "once", "own"}));

    log.clear();
    t->rewind();
    m.loop().juggler().add(t);
    m.advance(200);
    EXPECT_EQ(log, (Log{"always", "own"}));
}

TEST(TweenUtils, KeepOrderRunsThePreviousCallbackFirst) {
    double x = 0;
    Log log;
    auto t = tweenOf(x, 1, 1);
    t->onComplete = [&] { log.push_back("own"); };
    TweenUtils::onComplete(
        t, [&] { log.push_back("added"); }, false, true);
    t->finish();
    EXPECT_EQ(log, (Log{"own", "added"}));

    log.clear();
    // With no earlier callback, a one-shot leaves the slot empty after it has run.
    auto bare = tweenOf(x, 1, 1); // nothing to keep in order with
    TweenUtils::onComplete(
        bare, [&] { log.push_back("added"); }, true, true);
    bare->finish();
    EXPECT_EQ(log, (Log{"added"}));
    EXPECT_FALSE(bare->onComplete);
}

TEST(TweenUtils, NoTweenCallsAtOnceAndUnknownEventsThrow) {
    std::vector<int> got;
    auto f = [&](int v) { got.push_back(v); };
    EXPECT_EQ(TweenUtils::onComplete(std::shared_ptr<rt::Tween>{}, [&] { f(1); }), nullptr);
    EXPECT_EQ(got, std::vector<int>{1});

    double x = 0;
    // Caught by hand, not with EXPECT_THROW, because the message is checked too: rfind from
    // position 0 finds the text only at the very start.
    try {
        TweenUtils::on("onFinish", tweenOf(x, 1, 1), [] {});
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("on: ", 0), 0u) << e.what();
    }
}

TEST(TweenUtils, CompleteTweensOfFinishesTheTargetsLastFirst) {
    ManualLoop m;
    auto& juggler = m.loop().juggler();
    double x = 0, y = 0, other = 0;
    Log log;
    auto running = juggler.tween(&x, 1);
    running->animate(x, 10);
    running->onComplete = [&] { log.push_back("running"); };
    auto waiting = juggler.tween(&x, 1);
    // Belongs to target x but animates y, so y shows whether this tween was finished. With a delay
    // of 5 s it has not started when 100 ms have passed.
    waiting->animate(y, 5).setDelay(5);
    waiting->onComplete = [&] { log.push_back("waiting"); };
    juggler.tween(&other, 1)->animate(other, 3);
    m.advance(100);

    // The flag leaves tweens still in their delay alone, so only the running one ends and y stays
    // 0.
    TweenUtils::completeTweensOf(&x, true);
    EXPECT_EQ(log, (Log{"running"}));
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 0);

    log.clear();
    auto first = juggler.tween(&x, 1);
    first->onComplete = [&] { log.push_back("first"); };
    // Without the flag the delayed tween is finished as well, after the newer one: the order is
    // the reverse of creation.
    TweenUtils::completeTweensOf(&x);
    EXPECT_EQ(log, (Log{"first", "waiting"}));
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_LT(other, 3);
}

TEST(TweenUtils, TweenNumberThrottlesUpdatesAndEndsOnTheTarget) {
    ManualLoop m;
    std::vector<double> values, times;
    const char label = 0;
    auto t = TweenUtils::tweenNumber(
        &label,
        [&](double v) {
            values.push_back(v);
            times.push_back(m.now());
        },
        0, 100, 1);
    EXPECT_EQ(t->target(), &label);
    m.advance(1100);
    ASSERT_FALSE(values.empty());
    // Updates lie more than 20 ms apart, so a tween of 1000 ms has room for 50 at most.
    EXPECT_LE(values.size(), 50u);
    EXPECT_DOUBLE_EQ(values.back(), 100);
    // The last gap is left out, since the closing update comes when the tween ends, however short
    // the time since the one before.
    for (std::size_t i = 1; i + 1 < times.size(); ++i)
        EXPECT_GT(times[i] - times[i - 1], 20) << i;
    EXPECT_GT(times.front(), 20); // the first interval counts from creation

    values.clear();
    // With an interval of 0.5 s, one update falls past the middle and the other is the closing one
    // with the target value.
    TweenUtils::tweenNumber(
        &label, [&](double v) { values.push_back(v); }, 0, 1, 1, {}, 0.5);
    m.advance(1100);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values.back(), 1);
}

TEST(TweenUtils, TweenNumberTakesOptionsButFollowsTimeNotEase) {
    ManualLoop m;
    std::vector<double> values;
    bool ownUpdate = false, completed = false;
    const char label = 0;
    TweenUtils::tweenNumber(
        &label, [&](double v) { values.push_back(v); }, 10, 20, 1,
        [&](rt::Tween& tw) {
            tw.setDelay(0.5).setEase(rt::ease::easeIn);
            // tweenNumber needs onUpdate for its own reporting, so a handler set here is never
            // called, whereas the delay and onComplete set here take effect.
            tw.onUpdate = [&] { ownUpdate = true; };
            tw.onComplete = [&] { completed = true; };
        });
    m.advance(500);
    EXPECT_TRUE(values.empty());
    m.advance(500);
    ASSERT_FALSE(values.empty());
    // 1000 ms have passed, of which 500 were delay, so half of the 1 s run is done: 10 + 0.5 * 10
    // = 15. The tolerance allows for the last update being slightly old.
    EXPECT_NEAR(values.back(), 15, 0.5); // half way by time; the ease would give 12.5
    m.advance(600);
    EXPECT_DOUBLE_EQ(values.back(), 20);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(ownUpdate);
}
