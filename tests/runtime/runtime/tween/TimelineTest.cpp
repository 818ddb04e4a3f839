/*
 * Builds timelines from tweens and callbacks and checks what has run, and how far, at chosen
 * moments. Some tests step a timeline directly in seconds; others hand it to the juggler and move
 * the manual loop in milliseconds. The sample's parts write to one log shared by the whole test,
 * so it is cleared before another stretch is measured.
 */
#include "runtime/tween/Timeline.h"
#include "common/ManualLoop.h"
#include "runtime/display/Quad.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

namespace {

class TimelineTest : public ::testing::Test {
protected:
    // Must stay declared before juggler: members are initialised in declaration order, and that
    // reference is taken from this loop.
    testing_support::ManualLoop m;
    rt::Juggler& juggler = m.loop().juggler();
    std::shared_ptr<rt::Quad> quad = std::make_shared<rt::Quad>(10, 10);
    Log log;

    // A property-less tween that logs its start and completion.
    std::shared_ptr<rt::Tween> part(const std::string& name, double time) {
        return rt::Tween::to(
            this, time,
            rt::TweenVars().onStart([this, name] { log.push_back(name + " start"); }).onComplete([this, name] {
                log.push_back(name + " end");
            }));
    }
    std::shared_ptr<rt::Timeline> sample() {
        auto tl = std::make_shared<rt::Timeline>();
        // The parts lie at A 0 to 1, B 0.25 to 0.75 and C 1 to 1.5, since append goes by the
        // latest end so far (A's) and not by the part added last. The call at 0 is added after
        // everything else, so playing in order of insertion would show up in the log.
        tl->insert(part("A", 1), 0)
            .insert(part("B", 0.5), 0.25)
            .call([this] { log.push_back("call 0.6"); }, 0.6)
            .append(part("C", 0.5)) // after everything placed before it
            .appendCall([this] { log.push_back("last"); })
            .call([this] { log.push_back("call 0"); }, 0);
        tl->onStart = [this] { log.push_back("timeline start"); };
        tl->onComplete = [this] { log.push_back("timeline end"); };
        return tl;
    }
};

const Log kInTimeOrder{"timeline start", "A start", "call 0", "B start", "call 0.6",    "B end",
                       "A end",          "C start", "C end",  "last",    "timeline end"};

TEST_F(TimelineTest, StepsAndCallbacksComeInTheOrderOfTheirTimes) {
    auto tl = sample();
    EXPECT_DOUBLE_EQ(tl->totalTime(), 1.5);
    // The timeline uses 1.5 of the 5 seconds and hands back the other 3.5.
    EXPECT_DOUBLE_EQ(tl->advance(5), 3.5); // one long step: the order still follows the times
    EXPECT_EQ(log, kInTimeOrder);

    log.clear();
    auto framed = sample();
    juggler.add(framed);
    // Stops exactly on B's end at 0.75 s, which already counts as reached.
    m.advance(750);
    EXPECT_EQ(log, (Log{"timeline start", "A start", "call 0", "B start", "call 0.6", "B end"}));
    m.advance(800);
    EXPECT_EQ(log, kInTimeOrder);
    EXPECT_EQ(juggler.size(), 0u);

    log.clear();
    framed->restart(); // a finished timeline plays again, back in its juggler
    m.advance(1600);
    EXPECT_EQ(log, kInTimeOrder);
}

TEST_F(TimelineTest, CompletingAtOnceEndsEverythingLeftInTheOrderOfItsTimes) {
    auto tl = sample();
    // By 0.3 s both A and B have started and the call at 0 has run, which leaves seven entries for
    // finish().
    tl->advance(0.3);
    log.clear();
    tl->finish();
    EXPECT_EQ(log, (Log{"call 0.6", "B end", "A end", "C start", "C end", "last", "timeline end"}));
    tl->finish();
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(TimelineTest, SetStepsApplyAtTheirTime) {
    quad->setVisible(false);
    auto tl = std::make_shared<rt::Timeline>();
    // A set step takes no time, so the tween appended after it also begins at 0. It must read its
    // start values after the set has applied: pivotY is 25 halfway only if it started from 50.
    tl->append(rt::Tween::set(quad, {{"alpha", 0}, {"visible", 1}, {"pivotY", 50}}))
        .append(rt::Tween::to(quad, 0.5, rt::TweenVars{{"alpha", 1}, {"pivotY", 0}}.ease(rt::ease::linear)))
        .insert(rt::Tween::set(quad, {{"x", 7}}), 0.25);
    EXPECT_FALSE(quad->visible()); // nothing before it plays
    juggler.add(tl);
    m.flush();
    m.advance(17);
    EXPECT_TRUE(quad->visible());
    EXPECT_DOUBLE_EQ(quad->x(), 0);
    m.advance(233);
    EXPECT_NEAR(quad->alpha(), 0.5, 1e-6);
    EXPECT_NEAR(quad->pivotY(), 25, 1e-6);
    EXPECT_DOUBLE_EQ(quad->x(), 7);
    m.advance(250);
    EXPECT_TRUE(tl->isComplete());
    EXPECT_DOUBLE_EQ(quad->alpha(), 1);
}

TEST_F(TimelineTest, RepeatsForEverWithAPauseBetweenRounds) {
    auto tl = std::make_shared<rt::Timeline>();
    // A nudge there and back in 0.5 s, then a second's pause, round after round.
    tl->insert(rt::Tween::to(quad, 0.25, rt::TweenVars{{"x", 10}}.ease(rt::ease::linear).repeat(1).yoyo()), 0);
    // A repeat count of 0 means without end, hence the infinite total time. On the tween above,
    // repeat(1) adds one pass to the first, giving 0.5 s there and back.
    tl->setRepeatCount(0).setRepeatDelay(1);
    int rounds = 0;
    tl->onRepeat = [&] { ++rounds; };
    EXPECT_EQ(tl->totalTime(), std::numeric_limits<double>::infinity());
    juggler.add(tl);
    // Each pair is a step in ms and the x expected after it. A round lasts 0.5 s plus the 1 s
    // pause, so the stops at 1600 and 3100 ms both fall 100 ms into a new round: 10 * 0.1 / 0.25 =
    // 4.
    const std::pair<double, double> samples[] = {{100, 4}, {150, 10}, {250, 0}, {500, 0}, {600, 4}, {1500, 4}};
    for (const auto& [ms, x] : samples) {
        m.advance(ms);
        EXPECT_NEAR(quad->x(), x, 1e-6) << m.now();
    }
    EXPECT_EQ(rounds, 2);
    EXPECT_FALSE(tl->isComplete());
    tl->kill();
    m.advance(3000);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(juggler.size(), 0u);
}

TEST_F(TimelineTest, TakesItsPartsFromTheJugglerAndIsSearchedForThem) {
    auto t = juggler.to(quad, 1, rt::TweenVars{{"x", 100}}.ease(rt::ease::linear));
    auto tl = std::make_shared<rt::Timeline>();
    tl->append(t).append(rt::Tween::to(quad, 1, rt::TweenVars{{"y", 100}}.ease(rt::ease::linear)));
    // Appending took the tween out of the juggler. Were it in both, 500 ms would move x by 100
    // instead of 50.
    EXPECT_FALSE(juggler.contains(t.get()));
    juggler.add(tl);
    m.advance(500);
    EXPECT_NEAR(quad->x(), 50, 1e-6); // played once per frame, by the timeline only
    EXPECT_TRUE(juggler.isTweening(quad.get()));
    EXPECT_EQ(juggler.allOf(quad.get()).size(), 2u);

    juggler.killTweensOf(quad.get(), {"x"}); // kills the first part: the next one starts
    m.advance(500);
    EXPECT_NEAR(quad->x(), 50, 1e-6);
    EXPECT_NEAR(quad->y(), 50, 1e-6);
    juggler.killTweensOf(quad.get());
    m.advance(1000);
    EXPECT_NEAR(quad->y(), 50, 1e-6);
    EXPECT_FALSE(juggler.isTweening(quad.get()));
}

} // namespace
