#include "orvane/utils/MathUtils.h"

#include <cstdint>

namespace orvane {

int MathUtils::randomInt(int low, int high, rt::Random& random) {
    // 64-bit span: the full int range would overflow 1 + high - low in 32 bits.
    const auto span = 1 + static_cast<std::int64_t>(high) - low;
    return static_cast<int>(static_cast<std::int64_t>(std::floor(random.next() * static_cast<double>(span))) + low);
}

double MathUtils::distanceToLine(double x, double y, double x1, double y1, double x2, double y2) {
    const double a = y2 - y1;
    const double b = x1 - x2;
    const double c = x1 * (y1 - y2) + y1 * (x2 - x1);
    return std::fabs(a * x + b * y + c) / std::sqrt(a * a + b * b);
}

double MathUtils::distanceToSegment(double x, double y, double x1, double y1, double x2, double y2) {
    Point p;
    nearestPointOnSegment(x, y, x1, y1, x2, y2, p);
    return distance(x, y, p.x, p.y);
}

MathUtils::Point MathUtils::nearestPointOnSegment(double x, double y, double x1, double y1, double x2, double y2) {
    Point p;
    nearestPointOnSegment(x, y, x1, y1, x2, y2, p);
    return p;
}

MathUtils::Point& MathUtils::nearestPointOnSegment(double x, double y, double x1, double y1, double x2, double y2,
                                                   Point& point) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double lengthSq = dx * dx + dy * dy;
    const double t = lengthSq == 0 ? 0 : ((x - x1) * dx + (y - y1) * dy) / lengthSq;
    if (t <= 0) {
        point = {x1, y1};
    } else if (t >= 1) {
        point = {x2, y2};
    } else {
        point = {x1 + t * dx, y1 + t * dy};
    }
    return point;
}

double MathUtils::normalizeAngle(double angle) {
    angle = std::fmod(angle, 2 * PI);
    if (angle > PI) {
        angle -= 2 * PI;
    } else if (angle < -PI) {
        angle += 2 * PI;
    }
    return angle;
}

double MathUtils::angularDistance(double angle1, double angle2) {
    double d = std::fabs(normalizeAngle(angle1) - normalizeAngle(angle2));
    if (d > PI)
        d = 2 * PI - d;
    return d;
}

namespace {
// Iterative form of: odd exp -> base * pow(base^2, exp / 2), even -> pow(base^2, exp / 2); the
// products come out in the same order, so the results match the recursive form bit for bit.
double powOf(double base, std::uint64_t exp) {
    double result = 1;
    for (; exp > 0; exp >>= 1) {
        if (exp & 1)
            result *= base;
        if (exp > 1)
            base *= base;
    }
    return result;
}
} // namespace

double MathUtils::pow(double base, int exp) {
    if (exp < 0)
        return 1 / powOf(base, static_cast<std::uint64_t>(-static_cast<std::int64_t>(exp)));
    return powOf(base, static_cast<std::uint64_t>(exp));
}

} // namespace orvane
