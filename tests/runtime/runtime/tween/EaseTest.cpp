#include "common/ManualLoop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/TweenProperty.h"

#include <gtest/gtest.h>

namespace {

struct EaseCase {
    const char* name;
    double at; // seconds into a 1 s tween from 0 to 1, a whole number of 60 Hz frames
    double expected;
};

// Worked out by hand from each curve's formula.
const EaseCase kCases[] = {
    {"linear", 0.25, 0.25},           {"easeOut", 0.25, 0.4375}, // quadratic out: 1 - (1 - t)^2
    {"easeOut", 0.5, 0.75},           {"easeInCubic", 0.5, 0.125},        {"easeOutCubic", 0.5, 0.875},
    {"easeInOutCubic", 0.25, 0.0625}, {"easeInOutCubic", 0.75, 0.9375},   {"easeInOutSine", 0.25, 0.1464466094},
    {"easeInOutSine", 0.5, 0.5},      {"easeInBack", 0.2, -0.0464505600}, // dips below the start
    {"easeInBack", 0.5, -0.0876975},  {"easeOutBack", 0.5, 1.0876975},    // overshoots the end
};

TEST(Ease, TweensFollowEachCurveOnTheFrameClock) {
    testing_support::ManualLoop m;
    auto& juggler = m.loop().juggler();
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.at);
        rt::EaseFn ease = rt::ease::byName(c.name);
        ASSERT_NE(ease, nullptr);
        double x = 0;
        juggler.to(&x, 1, rt::TweenVars().set(rt::TweenProperty::of("x", x), 1).ease(ease));
        m.advance(c.at * 1000);
        EXPECT_NEAR(x, c.expected, 1e-6);
        m.advance(1000);
        EXPECT_DOUBLE_EQ(x, 1);
    }
}

TEST(Ease, RecordTweensEaseOutQuadraticallyUnlessTold) {
    testing_support::ManualLoop m;
    double x = 0, y = 0;
    m.loop().juggler().to(&x, 1, rt::TweenVars().set(rt::TweenProperty::of("x", x), 100));
    rt::Tween plain(&y, 1); // the tween itself stays linear by default
    plain.animate(y, 100);
    m.advance(500);
    plain.advanceTime(0.5);
    EXPECT_NEAR(x, 75, 1e-6);
    EXPECT_DOUBLE_EQ(y, 50);
}

} // namespace
