// The animation presets on the manual clock: the swing, the shake and the fly-to flights.
#include "orvane/scene/animations/CycledAnimation.h"
#include "orvane/scene/animations/OnceAnimationFlyTo.h"
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"
#include "orvane/scene/animations/OnceAnimationShake.h"
#include "runtime/random/Random.h"
#include "runtime/tween/Animatable.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

using orvane::OnceAnimationFlyTo;
using orvane::OnceAnimationFlyToCloud;

// Each test builds its quads through the display fixture and drives time by hand, either with
// loop.advance in milliseconds or by advancing the returned timeline in seconds.
class AnimationPresetsTest : public ui_test::DisplayTest {
protected:
    // The quads start at (0, 0), away from the flights' usual source of (50, 50), so a test can
    // tell a quad that was put on the source from one that was never touched.
    OnceAnimationFlyTo::Targets quads(int n) {
        OnceAnimationFlyTo::Targets list;
        for (int i = 0; i < n; ++i)
            list.push_back(quad(0, 0, 10, 10));
        return list;
    }
};

TEST_F(AnimationPresetsTest, ACycledAnimationStandsOnItsStartAndSwingsForEver) {
    auto q = quad(0, 0, 10, 10);
    // The 0.5 is one leg in seconds, so x reaches 20 after 500 ms and is back on 10 after 1000 ms.
    orvane::CycledAnimation swing(q, {{"x", 10}}, {{"x", 20}}, 0.5);
    EXPECT_EQ(q->x(), 10) << "on `from` before any play";
    EXPECT_EQ(swing.ease, rt::ease::easeInOutSine);
    swing.play();
    loop.advance(500);
    EXPECT_NEAR(q->x(), 20, 0.1);
    loop.advance(500);
    EXPECT_NEAR(q->x(), 10, 0.1);
    // Ten further legs run here. A swing with a finite repeat count below that would have stopped
    // playing by now.
    loop.advance(5000);
    EXPECT_TRUE(swing.playing());
    swing.pause();
    EXPECT_FALSE(swing.playing());
    // Pausing ends the playing state, while stop also puts x back on its `from` value and drops
    // the tween.
    swing.stop();
    EXPECT_EQ(q->x(), 10);
    EXPECT_EQ(swing.tween, nullptr);
}

TEST_F(AnimationPresetsTest, TheShakeSwingsWithFallingAmplitudesAndEndsOnItsStart) {
    auto q = quad(100, 40, 10, 10);
    orvane::OnceAnimationShake shake(q);
    auto timeline = shake.play();
    ASSERT_NE(timeline, nullptr);
    // Leg group k of five lasts 4 × 0.3 / 5 / k seconds, that is 0.24 / k: 0.24 + 0.12 + 0.08 +
    // 0.06 + 0.048 = 0.548.
    const double expected = 4 * 0.3 / 5 * (1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4 + 1.0 / 5);
    EXPECT_NEAR(timeline->totalTime(), expected, 1e-9);
    EXPECT_NEAR(expected, 0.548, 0.001);
    EXPECT_EQ(shake.play(), timeline) << "a running shake is not restarted";

    // Sample densely: the extremes reached, in order, are ±30/k².
    std::vector<double> extremes;
    double last = 0, direction = 0;
    // 700 steps of 1 ms outlast the 0.548 s shake. The loop normally leaves earlier, when
    // completion clears shake.tween; the local `timeline` pointer stays valid after that.
    for (int i = 0; i < 700 && shake.tween; ++i) {
        timeline->advance(0.001);
        const double offset = q->x() - 100;
        const double d = offset - last;
        // A change of direction means the previous sample was an extreme. The 0.5 threshold
        // ignores turns near the start position and still lies well below the smallest real
        // amplitude, 1.2.
        if (direction != 0 && d * direction < 0 && std::abs(last) > 0.5)
            extremes.push_back(last);
        // Equal samples keep the earlier direction, so a momentary standstill at a turning point
        // does not hide the reversal.
        if (d != 0)
            direction = d;
        last = offset;
    }
    // With k from 1 to 5, 30 / k² gives 30, 7.5, 3.33, 1.875 and 1.2, each reached once on either
    // side. The size check below also catches a missing or an extra swing.
    const std::vector<double> amplitudes{30, -30, 7.5, -7.5, 10.0 / 3, -10.0 / 3, 1.875, -1.875, 1.2, -1.2};
    ASSERT_EQ(extremes.size(), amplitudes.size());
    for (std::size_t i = 0; i < amplitudes.size(); ++i)
        EXPECT_NEAR(extremes[i], amplitudes[i], 0.05) << i;
    EXPECT_EQ(shake.tween, nullptr) << "its completion clears it";
    EXPECT_EQ(q->x(), 100);
    EXPECT_EQ(q->y(), 40);
    // `timeline` still holds the finished object, so its address cannot be reused and the two
    // pointers differ only if a new timeline was made.
    EXPECT_NE(shake.play(), timeline) << "a new shake after the last one ended";
}

TEST_F(AnimationPresetsTest, FlightsLastTheirTimePlusTheStaggerAndEndHiddenAtTheDestination) {
    struct Case {
        int objects;
        bool cloud;
        // The total is the 1 s flight plus one interval for each object after the first: four
        // objects take 1.3 s at the base interval of 0.1 and 1.15 s at the cloud's 0.05.
        double total;
    } cases[] = {{1, false, 1}, {4, false, 1 + 3 * 0.1}, {1, true, 1}, {4, true, 1 + 3 * 0.05}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.objects) + (c.cloud ? " cloud" : " base"));
        auto list = quads(c.objects);
        std::unique_ptr<OnceAnimationFlyTo> fly;
        if (c.cloud)
            fly = std::make_unique<OnceAnimationFlyToCloud>(list, rt::Point{50, 50}, rt::Point{300, 200});
        else
            fly = std::make_unique<OnceAnimationFlyTo>(list, rt::Point{50, 50}, rt::Point{300, 200});
        auto timeline = fly->play();
        EXPECT_NEAR(timeline->totalTime(), c.total, 1e-9);
        loop.flush();
        frames();
        EXPECT_TRUE(list.front()->visible()) << "the first leaves at once";
        if (c.objects > 1) {
            EXPECT_FALSE(list.back()->visible()) << "hidden until its departure";
        }
        // The loop counts milliseconds and the totals are seconds. The extra 50 ms keeps rounding
        // from leaving the timeline just short of its end.
        loop.advance(c.total * 1000 + 50);
        EXPECT_TRUE(timeline->isComplete());
        for (const auto& o : list) {
            EXPECT_NEAR(o->x(), 300, 1e-6);
            EXPECT_NEAR(o->y(), 200, 1e-6);
            EXPECT_FALSE(o->visible());
            EXPECT_EQ(o->alpha(), 0);
        }
        // Stopping has to rewind a flight that has already completed too: x goes from 300 back to
        // the source's 50.
        fly->stop();
        EXPECT_EQ(list.front()->x(), 50) << "stop puts them back on the source";
    }
}

TEST_F(AnimationPresetsTest, ObjectsLeaveOneIntervalApart) {
    for (const bool cloud : {false, true}) {
        SCOPED_TRACE(cloud ? "cloud" : "base");
        auto list = quads(4);
        std::unique_ptr<OnceAnimationFlyTo> fly;
        if (cloud)
            fly = std::make_unique<OnceAnimationFlyToCloud>(list, rt::Point{50, 50}, rt::Point{300, 200}, 2);
        else
            fly = std::make_unique<OnceAnimationFlyTo>(list, rt::Point{50, 50}, rt::Point{300, 200}, 2);
        // For a 2 s flight the base interval is twice the 0.1 s of a 1 s flight, whereas the cloud
        // interval stays at 0.05 s.
        const double interval = cloud ? 0.05 : 0.2;
        EXPECT_DOUBLE_EQ(fly->interval, interval);
        auto timeline = fly->play();
        // A value of -1 marks an object not seen yet, so only its first visible sample is
        // recorded.
        std::vector<double> departures(list.size(), -1);
        const double step = 0.005;
        // The 200 steps cover 1 s. That is past the last departure at 3 × 0.2 = 0.6 s and before
        // the first landing at 2 s, so the hiding at arrival cannot interfere.
        for (int i = 1; i <= 200; ++i) {
            timeline->advance(step);
            for (std::size_t k = 0; k < list.size(); ++k)
                if (departures[k] < 0 && list[k]->visible())
                    departures[k] = i * step;
        }
        // Visibility is sampled after each step, so a departure may be noticed up to one step
        // late: object 0 leaves at 0 and is first seen at 0.005.
        for (std::size_t k = 0; k < list.size(); ++k)
            EXPECT_NEAR(departures[k], static_cast<double>(k) * interval, step + 1e-9) << k;
    }
}

TEST_F(AnimationPresetsTest, SpeedSetsTheFlightTimeButKeepsStaggerAndFades) {
    auto list = quads(3);
    OnceAnimationFlyTo fly(list, rt::Point{0, 0}, rt::Point{600, 800});
    // The distance from (0, 0) to (600, 800) is 1000, so a speed of 500 makes the flight 2 s long.
    // The interval keeps the 0.1 it got at construction and does not become 0.2.
    fly.speed = 500;
    auto timeline = fly.play();
    EXPECT_DOUBLE_EQ(fly.time, 2);
    EXPECT_DOUBLE_EQ(fly.interval, 0.1);
    EXPECT_DOUBLE_EQ(fly.transitionTime, 0.2);
    EXPECT_NEAR(timeline->totalTime(), 2 + 2 * 0.1, 1e-9);
}

TEST_F(AnimationPresetsTest, TheDefaultPathBendsToTheRightOfTheFlight) {
    auto list = quads(1);
    OnceAnimationFlyTo fly(list, rt::Point{0, 0}, rt::Point{400, 0});
    // Without a stop transition nothing hides the object on arrival, which the last check of this
    // test relies on.
    fly.transitionStop = {};
    auto timeline = fly.play();
    // Flying right on screen (y down), the right-hand side is below the line.
    double deepest = 0;
    for (int i = 0; i < 100; ++i) {
        timeline->advance(0.01);
        deepest = std::max(deepest, list[0]->y());
    }
    // Source and destination both have y = 0, so a straight path would leave `deepest` at 0 and a
    // bend to the other side would only give negative values.
    EXPECT_GT(deepest, 50);
    EXPECT_TRUE(list[0]->visible()) << "an empty stop transition leaves it visible";
}

// A flight of zero length has no direction to bend away from. The position checks would also fail
// on a NaN coming out of such a path.
TEST_F(AnimationPresetsTest, TheSameSourceAndDestinationStillFadesInPlace) {
    auto list = quads(1);
    OnceAnimationFlyTo fly(list, rt::Point{70, 30}, rt::Point{70, 30});
    auto timeline = fly.play();
    // Half way through the 1 s flight the fade in is over and the fade out has not begun, so alpha
    // is exactly 1.
    timeline->advance(0.5);
    EXPECT_NEAR(list[0]->x(), 70, 1e-9);
    EXPECT_NEAR(list[0]->y(), 30, 1e-9);
    EXPECT_TRUE(list[0]->visible());
    EXPECT_EQ(list[0]->alpha(), 1);
}

TEST_F(AnimationPresetsTest, SourcesAreResolvedOnceWhenTheTimelineIsBuilt) {
    auto list = quads(1);
    auto anchor = quad(200, 100, 10, 10);
    int asked = 0;
    // The source is given as a function and the destination as a display object. The counter shows
    // how often the function is asked.
    OnceAnimationFlyTo fly(
        list,
        [&]() -> OnceAnimationFlyTo::Spot {
            ++asked;
            return rt::Point{10, 20};
        },
        anchor);
    // The offset is added to the anchor's position, so the flight ends on (200 + 5, 100 + 5).
    fly.offsetTo = {5, 5};
    fly.play();
    loop.advance(1100);
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(list[0]->x(), 205, 1e-6);
    EXPECT_NEAR(list[0]->y(), 105, 1e-6);
    fly.play();
    EXPECT_EQ(asked, 1) << "a replay keeps the paths";
    frames();
    EXPECT_LT(list[0]->x(), 100) << "the finished flight starts again from the source";
    loop.advance(1100);
    EXPECT_NEAR(list[0]->x(), 205, 1e-6);
}

TEST_F(AnimationPresetsTest, CloudPointsLieOnTheRingWithinTheSpan) {
    // A fixed seed makes the random cloud points the same in every run. The generator is declared
    // before the flight that points to it, and so outlives it.
    rt::Random random(7);
    auto list = quads(8);
    const rt::Point source{400, 400};
    // The angle -π/2 points up the screen because y grows downwards, and π/3 is the allowed
    // deviation on either side. The radii checked below run from 0.7 × 300 = 210 to 300.
    OnceAnimationFlyToCloud fly(list, source, rt::Point{400, 0}, 1, 300, -std::numbers::pi / 2, std::numbers::pi / 3);
    fly.random = &random;
    auto timeline = fly.play();
    // Object i reaches its cloud point 0.3 s after it leaves, at i × 0.05 s.
    timeline->advance(0.3);
    // Object 0 is read at 0.3 s, and each further step of 0.05 s brings the next object to its own
    // cloud point, so object i is read at 0.3 + 0.05 × i.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            timeline->advance(0.05);
        const double dx = list[i]->x() - source.x, dy = list[i]->y() - source.y;
        const double r = std::sqrt(dx * dx + dy * dy);
        EXPECT_GE(r, 210 - 1e-6) << i;
        EXPECT_LE(r, 300 + 1e-6) << i;
        EXPECT_NEAR(r, std::round(r), 1e-6) << "a whole radius";
        EXPECT_LT(dy, 0) << "upwards";
        // Swapping the arguments and negating dy measures the angle from the upward vertical
        // instead of from the x axis, so left and right deviations compare alike.
        EXPECT_LE(std::abs(std::atan2(dx, -dy)), std::numbers::pi / 3 + 1e-9) << "within 60 degrees of the vertical";
    }
}

} // namespace
