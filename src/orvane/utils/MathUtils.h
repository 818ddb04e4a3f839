// Numeric helpers: random numbers in ranges, clamping, a modulo that is never negative for a
// positive divisor, plane distances and angles. Random draws come from an injectable stream.
#pragma once

#include "runtime/random/Random.h"

#include <cmath>

namespace orvane {

class MathUtils {
public:
    MathUtils() = delete;

    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    static constexpr double PI = 3.141592653589793;
    static constexpr double PI_2 = 1.5707963267948966;

    static double mod(double n, double m) {
        const double r = std::fmod(n, m);
        return n < 0 ? std::fmod(r + m, m) : r;
    }

    // Uniform on [low, high).
    static double randomNumber(double low, double high, rt::Random& random = rt::Random::shared()) {
        return random.next() * (high - low) + low;
    }
    // Uniform on [low, high], both ends included.
    static int randomInt(int low, int high, rt::Random& random = rt::Random::shared());
    static int randomSign(rt::Random& random = rt::Random::shared()) { return random.next() < 0.5 ? -1 : 1; }

    static double toDegrees(double radians) { return 180 * (radians / PI); }
    static double toRadians(double degrees) { return PI * (degrees / 180); }

    static double distance(double x1, double y1, double x2, double y2) {
        const double dx = x2 - x1, dy = y2 - y1;
        return std::sqrt(dx * dx + dy * dy);
    }
    static bool distanceInRange(double x1, double y1, double x2, double y2, double range) {
        const double dx = x2 - x1, dy = y2 - y1;
        return dx * dx + dy * dy <= range * range;
    }
    static double distanceToLine(double x, double y, double x1, double y1, double x2, double y2);
    static double distanceToSegment(double x, double y, double x1, double y1, double x2, double y2);
    static Point nearestPointOnSegment(double x, double y, double x1, double y1, double x2, double y2);
    // Writes the nearest point into `point` and returns it.
    static Point& nearestPointOnSegment(double x, double y, double x1, double y1, double x2, double y2, Point& point);

    static double angle(double x1, double y1, double x2, double y2) { return std::atan2(y2 - y1, x2 - x1); }
    static double clamp(double value, double min, double max) { return value < min ? min : value > max ? max : value; }
    // The angle in [-PI, PI].
    static double normalizeAngle(double angle);
    // The smaller angle between the two, in [0, PI].
    static double angularDistance(double angle1, double angle2);

    static bool isNaN(double n) { return n != n; }
    // Repeated squaring; a negative exponent gives the reciprocal of the positive power.
    static double pow(double base, int exp);
    static double log10(double value) { return std::log(value) * 0.4342944819032518; }
    static double log2(double value) { return std::log(value) * 1.4426950408889634; }

    // Unlike std::min/max, NaN handling follows the argument order: min(NaN, 1) is 1, min(1, NaN) is NaN.
    static double min(double a, double b) { return a <= b ? a : b; }
    static double max(double a, double b) { return a >= b ? a : b; }
    static double abs(double value) { return value < 0 ? -value : value; }
    static int signOf(double value) { return value == 0 ? 0 : value < 0 ? -1 : 1; }
};

} // namespace orvane
