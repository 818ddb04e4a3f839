/*
 * Checks number helpers: modulo, limits, powers, distances, angles and random draws. Exact
 * comparison is used where the result is exact in a double, and a tolerance where rounding enters.
 * The random tests take an explicit generator with a fixed seed, so they repeat, and one runs a
 * twin generator alongside to check each formula draw by draw.
 */
#include "orvane/utils/MathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>

using orvane::MathUtils;

namespace {
const double NaN = std::nan("");
}

TEST(MathUtils, ModIsNeverNegativeForAPositiveDivisor) {
    struct Case {
        double n, m, want;
    };
    // The built-in remainder takes the sign of the dividend, so -1 % 3 is -1 in C++, while here it
    // is 2. For fractions, -5.5 plus three times 2 gives 0.5.
    for (const Case& c : {Case{-1, 3, 2}, Case{4, 3, 1}, Case{-3, 3, 0}, Case{5.5, 2, 1.5}, Case{-5.5, 2, 0.5},
                          Case{-7, 7, 0}, Case{0, 5, 0}}) {
        EXPECT_DOUBLE_EQ(MathUtils::mod(c.n, c.m), c.want) << c.n << " mod " << c.m;
    }
}

TEST(MathUtils, ClampMinMaxAbsSign) {
    EXPECT_EQ(MathUtils::clamp(5, 0, 10), 5);
    EXPECT_EQ(MathUtils::clamp(-1, 0, 10), 0);
    EXPECT_EQ(MathUtils::clamp(11, 0, 10), 10);
    EXPECT_TRUE(std::isnan(MathUtils::clamp(NaN, 0, 10)));

    // The order of arguments matters with NaN: in first place it is dropped in favour of the other
    // number, in second place it is returned.
    EXPECT_EQ(MathUtils::min(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(MathUtils::min(1, NaN)));
    EXPECT_EQ(MathUtils::max(NaN, 1), 1);
    EXPECT_TRUE(std::isnan(MathUtils::max(1, NaN)));
    EXPECT_EQ(MathUtils::min(2, 3), 2);
    EXPECT_EQ(MathUtils::max(2, 3), 3);
    EXPECT_EQ(MathUtils::abs(-2.5), 2.5);

    EXPECT_EQ(MathUtils::signOf(-0.0), 0);
    EXPECT_EQ(MathUtils::signOf(0), 0);
    EXPECT_EQ(MathUtils::signOf(-3), -1);
    EXPECT_EQ(MathUtils::signOf(0.1), 1);
    // NaN is neither zero nor negative, and the result for it is 1, not NaN.
    EXPECT_EQ(MathUtils::signOf(NaN), 1);
    EXPECT_TRUE(MathUtils::isNaN(NaN));
    EXPECT_FALSE(MathUtils::isNaN(INFINITY));
}

TEST(MathUtils, PowByRepeatedSquaring) {
    struct Case {
        double base;
        int exp;
        double want;
    };
    // INT_MIN is the awkward exponent, since its negation does not fit in an int; 2 to that power
    // is too small for a double and gives 0. 1e15 is below 2^53, so it can be compared exactly.
    for (const Case& c :
         {Case{2, 0, 1}, Case{2, 1, 2}, Case{2, 2, 4}, Case{2, 10, 1024}, Case{3, 5, 243}, Case{1.5, 3, 3.375},
          Case{-2, 3, -8}, Case{10, 15, 1e15}, Case{2, -2, 0.25}, Case{2, INT_MIN, 0}, Case{1, INT_MAX, 1}}) {
        EXPECT_EQ(MathUtils::pow(c.base, c.exp), c.want) << c.base << "^" << c.exp;
    }
    EXPECT_NEAR(MathUtils::log10(1000), 3, 1e-12);
    EXPECT_NEAR(MathUtils::log2(8), 3, 1e-12);
}

TEST(MathUtils, DistancesAndNearestPoint) {
    EXPECT_EQ(MathUtils::distance(0, 0, 3, 4), 5);
    // The range includes its end: distance 5 is within 5 but not within 4.99.
    EXPECT_TRUE(MathUtils::distanceInRange(0, 0, 3, 4, 5));
    EXPECT_FALSE(MathUtils::distanceInRange(0, 0, 3, 4, 4.99));
    // The line has no ends: x = 20 lies past both given points, yet the distance is still the
    // height, 5. A segment would measure to its nearer end.
    EXPECT_DOUBLE_EQ(MathUtils::distanceToLine(20, 5, 0, 0, 10, 0), 5);
    EXPECT_DOUBLE_EQ(MathUtils::distanceToLine(0, 0, 0, 2, 2, 0), std::sqrt(2.0));

    EXPECT_EQ(MathUtils::distanceToSegment(5, 5, 0, 0, 10, 0), 5);
    EXPECT_EQ(MathUtils::distanceToSegment(3, 4, 0, 0, 0, 0), 5);    // degenerate segment
    // The nearest point is the end (10, 0), so the offsets are 3 and 4.
    EXPECT_EQ(MathUtils::distanceToSegment(13, 4, 0, 0, 10, 0), 5);  // beyond the far end
    EXPECT_EQ(MathUtils::distanceToSegment(-3, -4, 0, 0, 10, 0), 5); // before the start

    MathUtils::Point p{99, 99};
    // With a point passed in, the result is written into it and a reference to that same point
    // comes back; without one, a point is returned.
    MathUtils::Point& same = MathUtils::nearestPointOnSegment(2, 7, 0, 0, 10, 0, p);
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p, (MathUtils::Point{2, 0}));
    EXPECT_EQ(MathUtils::nearestPointOnSegment(0, 4, 0, 0, 4, 4), (MathUtils::Point{2, 2}));
}

TEST(MathUtils, Angles) {
    const double pi = MathUtils::PI;
    EXPECT_DOUBLE_EQ(MathUtils::toDegrees(pi), 180);
    EXPECT_DOUBLE_EQ(MathUtils::toRadians(90), MathUtils::PI_2);
    EXPECT_DOUBLE_EQ(MathUtils::angle(0, 0, 0, 1), MathUtils::PI_2);
    EXPECT_DOUBLE_EQ(MathUtils::normalizeAngle(1.5 * pi), -0.5 * pi);
    EXPECT_DOUBLE_EQ(MathUtils::normalizeAngle(-1.5 * pi), 0.5 * pi);
    // Three full turns come off: 5 pi + 0.25 - 6 pi = -pi + 0.25.
    EXPECT_NEAR(MathUtils::normalizeAngle(5 * pi + 0.25), -pi + 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(MathUtils::normalizeAngle(0.5), 0.5);
    // The shorter way round counts: these angles lie 0.1 on either side of zero, so they are 0.2
    // apart, not 2 pi - 0.2.
    EXPECT_NEAR(MathUtils::angularDistance(0.1, 2 * pi - 0.1), 0.2, 1e-12);
    EXPECT_NEAR(MathUtils::angularDistance(-3, 3), 2 * pi - 6, 1e-12);
    EXPECT_NEAR(MathUtils::angularDistance(0, pi), pi, 1e-12);
}

TEST(MathUtils, RandomDrawsFollowTheFormulasOnTheGivenStream) {
    // Equal seeds give equal streams, so each helper must draw exactly one number per call or the
    // two drift apart.
    rt::Random random(7), twin(7);
    for (int i = 0; i < 200; ++i) {
        // The factor 9 is 5 - (-3) + 1, both ends included: a draw of 0.5 gives floor(4.5) - 3 =
        // 1.
        EXPECT_EQ(MathUtils::randomInt(-3, 5, random), static_cast<int>(std::floor(twin.next() * 9)) - 3);
        EXPECT_EQ(MathUtils::randomNumber(1.5, 2.5, random), twin.next() * 1.0 + 1.5);
        EXPECT_EQ(MathUtils::randomSign(random), twin.next() < 0.5 ? -1 : 1);
    }
}

TEST(MathUtils, RandomRanges) {
    rt::Random random(2024);
    std::map<int, int> ints;
    int ones = 0, minus = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(MathUtils::randomInt(2, 2, random), 2);
        ++ints[MathUtils::randomInt(-2, 2, random)];
        ones += MathUtils::randomInt(0, 1, random);
        const double x = MathUtils::randomNumber(-1, 3, random);
        EXPECT_GE(x, -1);
        EXPECT_LT(x, 3);
        minus += MathUtils::randomSign(random) == -1;
        // The full range holds 4294967296 values, more than an int can count.
        const int wide = MathUtils::randomInt(INT_MIN, INT_MAX, random);
        EXPECT_GE(wide, INT_MIN);
        EXPECT_LE(wide, INT_MAX);
    }
    // Both ends included, nothing outside.
    EXPECT_EQ(ints.size(), 5u);
    EXPECT_EQ(ints.begin()->first, -2);
    EXPECT_EQ(ints.rbegin()->first, 2);
    // 4000 draws over five values give about 800 each, so 650 leaves room for chance but catches a
    // neglected end.
    for (const auto& [value, n] : ints)
        EXPECT_GT(n, 650) << value;
    EXPECT_GT(ones, 1800);
    EXPECT_LT(ones, 2200);
    EXPECT_GT(minus, 1800);
    EXPECT_LT(minus, 2200);
}
