/*
 * Follows tweens of display objects and plain values through time by moving a hand-driven loop
 * forward and comparing the results with ones worked out by hand. A test hands a target and its
 * end values to the juggler, advances the loop, and reads the target, the callbacks or the tween's
 * state. Tween lengths are in seconds, loop steps in milliseconds. Time adds up within a test, and
 * a tween often starts from wherever an earlier one left the quad, so steps can't be reordered or
 * removed singly.
 */
#include "common/ManualLoop.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

class PropertyTweenTest : public ::testing::Test {
protected:
    // Has to stand before juggler: members are built in order of declaration, and the reference is
    // taken out of this loop.
    testing_support::ManualLoop m;
    rt::Juggler& juggler = m.loop().juggler();
    std::shared_ptr<rt::Quad> quad = std::make_shared<rt::Quad>(10, 10);

    // Tweens made through the juggler ease out unless told otherwise. Linear makes a quarter of
    // the time a quarter of the way, which keeps the expected values simple. The record comes back
    // by value, so further settings can be chained onto the call.
    static rt::TweenVars linear(rt::TweenVars vars) { return std::move(vars.ease(rt::ease::linear)); }
};

TEST_F(PropertyTweenTest, DisplayObjectsTweenByPropertyName) {
    quad->setX(10);
    juggler.to(quad, 1, linear({{"x", 110}, {"alpha", 0}, {"visible", 0}}));
    m.advance(500);
    EXPECT_NEAR(quad->x(), 60, 1e-9);
    EXPECT_NEAR(quad->alpha(), 0.5, 1e-9);
    EXPECT_TRUE(quad->visible()); // a flag changes at the end only
    m.advance(500);
    EXPECT_DOUBLE_EQ(quad->x(), 110);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0);
    EXPECT_FALSE(quad->visible());

    // From given values to the present ones, and from one record to another.
    juggler.from(quad, 1, linear({{"x", 0}}));
    // x runs from the given 0 to the 110 it had, and a quarter of that is 27.5.
    m.advance(250);
    EXPECT_NEAR(quad->x(), 27.5, 1e-9);
    m.advance(750);
    EXPECT_DOUBLE_EQ(quad->x(), 110);
    quad->setY(40);
    juggler.fromTo(quad, 1, {{"x", 0}}, linear({{"x", 100}, {"y", 0}}));
    m.advance(500);
    EXPECT_NEAR(quad->x(), 50, 1e-9);
    EXPECT_NEAR(quad->y(), 20, 1e-9); // no start given: the value it had at the start

    // Caught by hand because the wording counts too: the message names both the call and the
    // property.
    try {
        rt::Tween::to(quad, 1, {{"nope", 1}});
        FAIL() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "to: no property \"nope\" on the target");
    }
}

// The tween doesn't keep its target alive: once the last owner lets go, it is killed as the loop
// moves on. t is held here so that its state can be read after the juggler has dropped it.
TEST_F(PropertyTweenTest, ATweenOfAnObjectThatIsGoneEndsWithoutCompleting) {
    auto doomed = std::make_shared<rt::Quad>(10, 10);
    bool completed = false;
    auto t = juggler.to(doomed, 1, rt::TweenVars{{"x", 5}}.onComplete([&] { completed = true; }));
    m.advance(100);
    doomed.reset();
    m.advance(1000);
    EXPECT_TRUE(t->isKilled());
    EXPECT_FALSE(completed);
    EXPECT_EQ(juggler.size(), 0u);
}

// For a plain object the address is what the juggler files the tween under; reading and writing go
// through the accessors given with each property.
TEST_F(PropertyTweenTest, AnyNumericFieldOrAccessorPairOfAnyObject) {
    struct Thing {
        double d = 0;
        float f = 0;
        int i = 0;
        double v = 0;
        double value() const { return v; }
        void setValue(double x) { v = x; }
    } thing;
    double closed = 0;
    rt::TweenVars vars;
    vars.set(rt::TweenProperty::of("d", thing, &Thing::d), 10)
        .set(rt::TweenProperty::of("f", thing, &Thing::f), 10)
        .set(rt::TweenProperty::of("i", thing, &Thing::i), 10)
        .set(rt::TweenProperty::of("v", thing, &Thing::value, &Thing::setValue), 10)
        .set(rt::TweenProperty::of(
                 "c", [&] { return closed; }, [&](double x) { closed = x; }),
             -10)
        .ease(rt::ease::linear);
    auto t = juggler.to(&thing, 1, vars);
    // Three quarters of the way to 10 is 7.5. The int field cuts that to 7, and the pair of
    // lambdas, heading for -10, is at -7.5.
    m.advance(750);
    EXPECT_NEAR(thing.d, 7.5, 1e-9);
    EXPECT_NEAR(thing.f, 7.5f, 1e-6);
    EXPECT_EQ(thing.i, 7); // written through the member's own type
    EXPECT_NEAR(thing.v, 7.5, 1e-9);
    EXPECT_NEAR(closed, -7.5, 1e-9);
    EXPECT_EQ(juggler.allOf(&thing), std::vector<std::shared_ptr<rt::Animatable>>{t});
    EXPECT_THROW(rt::Tween::to(&thing, 1, {{"d", 1}}), std::logic_error); // no accessors, no class table
}

TEST_F(PropertyTweenTest, NoLengthAndNoProperties) {
    Log log;
    double x = 0;
    // Made without the juggler, so the test advances it itself and gets the unused time back. With
    // no length the first step is also the last: all three callbacks run in one call, the update
    // once x has reached 5.
    auto instant = rt::Tween::to(&x, 0, rt::TweenVars().set(rt::TweenProperty::of("x", x), 5));
    instant->onStart = [&] { log.push_back("start"); };
    instant->onUpdate = [&] { log.push_back("update x=" + std::to_string(static_cast<int>(x))); };
    instant->onComplete = [&] { log.push_back("complete"); };
    EXPECT_DOUBLE_EQ(instant->advance(0.25), 0.25); // all of the time is left over
    EXPECT_EQ(log, (Log{"start", "update x=5", "complete"}));

    // Serves as nothing but an address to aim at. Without properties the tween works as a timer:
    // 484 ms fall short of its half second, 17 more make 501.
    const char tag = 0;
    int done = 0;
    auto empty = juggler.to(&tag, 0.5, rt::TweenVars().onComplete([&] { ++done; }));
    EXPECT_EQ(empty->propertyCount(), 0u);
    m.advance(484);
    EXPECT_EQ(done, 0);
    m.advance(17);
    EXPECT_EQ(done, 1);
}

TEST_F(PropertyTweenTest, KillingNamedPropertiesLeavesTheOthersRunning) {
    int completions = 0;
    auto both = juggler.to(quad, 1, linear({{"x", 100}, {"y", 100}}).onComplete([&] { ++completions; }));
    m.advance(500);
    // "scale" isn't animated by this tween and is passed over. x stays at the 50 it had reached, y
    // goes on to 100, and the tween still completes.
    juggler.killTweensOf(quad.get(), {"x", "scale"});
    EXPECT_FALSE(both->hasProperty("x"));
    EXPECT_EQ(both->targetValues(), (std::vector<std::pair<std::string, double>>{{"y", 100}}));
    m.advance(500);
    EXPECT_NEAR(quad->x(), 50, 1e-9);
    EXPECT_DOUBLE_EQ(quad->y(), 100);
    EXPECT_EQ(completions, 1);

    // A tween left with nothing to animate is killed: no completion, dropped by the juggler.
    auto only = juggler.to(quad, 1, linear({{"x", 0}}).onComplete([&] { ++completions; }));
    m.advance(100);
    EXPECT_TRUE(juggler.isTweening(quad.get()));
    juggler.killTweensOf(quad.get(), std::vector<std::string>{"x"});
    EXPECT_TRUE(only->isKilled());
    // The kill shows at once, before the loop moves on.
    EXPECT_FALSE(juggler.isTweening(quad.get()));
    m.advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(PropertyTweenTest, ReaimingFromWhereItStands) {
    auto t = juggler.to(quad, 1, linear({{"x", 100}}));
    m.advance(500);
    EXPECT_EQ(t->targetValue("x"), 100);
    EXPECT_EQ(t->targetValue("y"), std::nullopt);
    t->updateTo({{"x", 0}}, true); // the full second again, from 50
    m.advance(500);
    EXPECT_NEAR(quad->x(), 25, 1e-9);
    m.advance(500);
    EXPECT_DOUBLE_EQ(quad->x(), 0);
    EXPECT_TRUE(t->isComplete());

    // Keeping its place in time: the remaining half bends to the new end.
    quad->setY(0);
    auto bent = juggler.to(quad, 1, linear({{"x", 100}}));
    m.advance(500);
    // Without the flag the end time stays. Half a second is left for the way from 50 to 200, so
    // 250 ms later x is at 50 + 75 = 125, and y, which starts from 0, at 20.
    bent->updateTo({{"x", 200}, {"y", 40}});
    EXPECT_NEAR(quad->x(), 50, 1e-9); // no jump
    m.advance(250);
    EXPECT_NEAR(quad->x(), 125, 1e-9);
    EXPECT_NEAR(quad->y(), 20, 1e-9); // added on the way, heading for 40 by the same end
    m.advance(250);
    EXPECT_DOUBLE_EQ(quad->x(), 200);

    // A completed tween re-aimed with its time plays again; without, it jumps to the values.
    int completions = 0;
    bent->onComplete = [&] { ++completions; };
    // The finished tween had left the juggler and has to be taken back in to play. It runs from
    // 200 to 100 in a full second, so it stands at 150 half way.
    bent->updateTo({{"x", 100}}, true);
    EXPECT_TRUE(juggler.contains(bent.get()));
    m.advance(500);
    EXPECT_NEAR(quad->x(), 150, 1e-9);
    m.advance(500);
    EXPECT_EQ(completions, 1);
    // No time is left to bend the way, so -5 is reached within the call, without the loop moving.
    bent->updateTo({{"x", -5}});
    EXPECT_DOUBLE_EQ(quad->x(), -5);
    EXPECT_THROW(bent->updateTo({{"nope", 1}}), std::logic_error);
}

TEST_F(PropertyTweenTest, PauseResumeRestartAndKill) {
    int completions = 0;
    // The delay uses up the first 500 of the 1000 ms, which leaves half the run: 50.
    auto t = juggler.fromTo(quad, 1, {{"x", 0}}, linear({{"x", 100}}).delay(0.5).onComplete([&] { ++completions; }));
    m.advance(1000);
    EXPECT_NEAR(quad->x(), 50, 1e-9);
    t->pause();
    // Paused time isn't made up for: after resuming, the missing half still takes its 500 ms.
    m.advance(1000);
    EXPECT_NEAR(quad->x(), 50, 1e-9);
    t->resume();
    m.advance(500);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(juggler.contains(t.get()));

    t->restart(); // back into the juggler, without the delay
    m.advance(250);
    EXPECT_NEAR(quad->x(), 25, 1e-9);
    t->restart(true); // with it: the start value applies once the delay has passed
    m.advance(250);
    EXPECT_NEAR(quad->x(), 25, 1e-9);
    // 250 + 350 = 600 ms since the restart, of which the delay takes 500; the 100 left bring x to
    // 10.
    m.advance(350);
    EXPECT_NEAR(quad->x(), 10, 1e-9);
    t->kill();
    m.advance(2000);
    EXPECT_NEAR(quad->x(), 10, 1e-9);
    // Still one: the restarted runs were cut off before their end.
    EXPECT_EQ(completions, 1);
    t->finish(); // a killed tween stays where it is
    EXPECT_EQ(completions, 1);
}

TEST_F(PropertyTweenTest, RepeatsWithYoyoAndForEver) {
    auto t = juggler.to(quad, 1, linear({{"x", 100}}).repeat(2).yoyo());
    EXPECT_DOUBLE_EQ(t->totalTime(), 3);
    // The steps add up to 500, 1250, 1750 and 2750 ms. The second cycle runs backwards, so x is at
    // 75 a quarter into it and at 25 three quarters in.
    const std::pair<double, double> path[] = {{500, 50}, {750, 75}, {500, 25}, {1000, 75}};
    for (const auto& [ms, x] : path) {
        m.advance(ms);
        EXPECT_NEAR(quad->x(), x, 1e-6) << m.now();
    }
    m.advance(500);
    EXPECT_TRUE(t->isComplete());
    EXPECT_DOUBLE_EQ(quad->x(), 100); // three cycles: forth, back, forth

    quad->setX(0);
    int repeats = 0;
    auto endless = juggler.to(quad, 1, linear({{"x", 100}}).repeat(-1).yoyo().onRepeat([&] { ++repeats; }));
    EXPECT_EQ(endless->totalTime(), std::numeric_limits<double>::infinity());
    // Ten cycles are over and the eleventh, a forward one, is a quarter done: 25.
    m.advance(10250);
    EXPECT_EQ(repeats, 10);
    EXPECT_NEAR(quad->x(), 25, 1e-6);
    EXPECT_FALSE(endless->isComplete());
    // No last cycle would ever come by itself, yet finish completes the tween at its end value.
    endless->finish();
    EXPECT_TRUE(endless->isComplete());
    EXPECT_DOUBLE_EQ(quad->x(), 100);

    quad->setX(0);
    juggler.to(quad, 1, linear({{"x", 100}}).repeat(1).repeatDelay(0.5));
    // 1250 ms lie in the pause from 1000 to 1500. At 1750 the second cycle is a quarter done and,
    // without yoyo, has started from 0 again.
    m.advance(1250);
    EXPECT_DOUBLE_EQ(quad->x(), 100); // holds at the end through the pause
    m.advance(500);
    EXPECT_NEAR(quad->x(), 25, 1e-6);
}

TEST_F(PropertyTweenTest, ACurvedPathPassesThroughEveryPoint) {
    const std::vector<rt::Point> points{{100, 0}, {100, 100}, {0, 100}};
    // The curve sets out from the quad's own 0, 0, so three points make three stretches of a
    // second each.
    juggler.to(quad, 3, linear(rt::TweenVars().path("x", "y", points)));
    m.advance(500);
    // Both ends of the first stretch have y 0, so straight lines would leave y at 0 here.
    EXPECT_GT(std::abs(quad->y()), 1); // a curve, not straight lines between the points
    EXPECT_GT(quad->x(), 0);
    EXPECT_LT(quad->x(), 100);
    for (const auto& p : points) {
        // Half a second has passed already, so the first point is another 500 ms away.
        m.advance(p == points.front() ? 500 : 1000);
        EXPECT_NEAR(quad->x(), p.x, 1e-6) << m.now();
        EXPECT_NEAR(quad->y(), p.y, 1e-6) << m.now();
    }

    // One property through values, eased, with a kill of the curve part way.
    double v = 0;
    auto t = juggler.to(&v, 1, rt::TweenVars().through(rt::TweenProperty::of("v", v), {10, -10}));
    // A quarter of the time, eased out, is 1 - 0.75 × 0.75 = 0.4375 of the whole way.
    m.advance(250);
    EXPECT_GT(v, 10 * 0.4375); // eased out: ahead of the first point's share of the way
    // v is the tween's one property, so removing it kills the tween as well.
    juggler.killTweensOf(&v, {"v"});
    const double stopped = v;
    m.advance(1000);
    EXPECT_DOUBLE_EQ(v, stopped);
    EXPECT_TRUE(t->isKilled());
    EXPECT_THROW(rt::TweenVars().through("v", {}), std::logic_error);
}

TEST_F(PropertyTweenTest, CompletingAtOnceRunsEveryCallbackInOrder) {
    Log log;
    auto t = juggler.to(quad, 2,
                        rt::TweenVars{{"x", 40}}
                            .delay(1)
                            .onStart([&] { log.push_back("start"); })
                            .onUpdate([&] { log.push_back("update " + std::to_string(static_cast<int>(quad->x()))); })
                            .onComplete([&] { log.push_back("complete"); }));
    // The loop hasn't moved, so the delay is still pending. finish skips it and still reports the
    // start before the update; a second finish adds nothing.
    t->finish();
    EXPECT_EQ(log, (Log{"start", "update 40", "complete"}));
    t->finish();
    EXPECT_EQ(log.size(), 3u);
    // The completion is a plain field: read it, wrap it.
    auto previous = t->onComplete;
    t->onComplete = [&, previous] {
        log.push_back("wrapped");
        previous();
    };
    // Clears the completed state, so finish runs the callbacks again from the start.
    t->restart();
    t->finish();
    EXPECT_EQ(log, (Log{"start", "update 40", "complete", "start", "update 40", "wrapped", "complete"}));
}

TEST_F(PropertyTweenTest, DelayedCallsCanBeKilledByTarget) {
    int calls = 0;
    auto call = juggler.delayCall([&] { ++calls; }, 0.5);
    // The target is what killTweensOf looks for. kept is given none, so the kill passes it by and
    // its 10 is the whole sum.
    call->setTarget(quad.get());
    auto kept = juggler.delayCall([&] { calls += 10; }, 0.5);
    juggler.killTweensOf(quad.get());
    m.advance(600);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(call->isKilled());
    EXPECT_TRUE(kept->isComplete());
}

} // namespace
