/*
 * Maps progress from 0 to 1 onto eased progress with stateless functions, and finds them by exact
 * name through a table of function pointers. Each curve starts at 0 and ends at 1, up to rounding;
 * the back and elastic ones leave that range in between.
 */
#include "runtime/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace rt::ease {

namespace {
// Sets how far the back curves overshoot: with this value easeOutBack peaks at about 1.1 near t =
// 0.58.
constexpr double kBack = 1.70158;
constexpr double kPi = std::numbers::pi;
} // namespace

double linear(double t) {
    return t;
}
double easeIn(double t) {
    return t * t;
}
double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}
double easeInOut(double t) {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
double easeInCubic(double t) {
    return t * t * t;
}
double easeOutCubic(double t) {
    return 1 - std::pow(1 - t, 3);
}
double easeInOutCubic(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
double easeInBack(double t) {
    return t * t * ((kBack + 1) * t - kBack);
}
double easeOutBack(double t) {
    const double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double easeInOutBack(double t) {
    return t < 0.5 ? easeInBack(2 * t) / 2 : 0.5 + easeOutBack(2 * t - 1) / 2;
}
double easeInElastic(double t) {
    // Pins the ends, since at 0 the formula alone gives about -0.0005.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}
double easeOutElastic(double t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}
double easeOutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        // Shifts t to the middle of this arc, where the value is 0.75. At t = 2 / d the arc
        // reaches 0.25 + 0.75 = 1, where the next one takes over.
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double easeInBounce(double t) {
    // The bounce-out curve turned around in both time and value.
    return 1 - easeOutBounce(1 - t);
}
double easeInSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double easeOutSine(double t) {
    return std::sin(t * kPi / 2);
}
double easeInOutSine(double t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

EaseFn byName(std::string_view name) {
    static constexpr std::pair<std::string_view, EaseFn> table[] = {
        {"linear", linear},
        {"easeIn", easeIn},
        {"easeOut", easeOut},
        {"easeInOut", easeInOut},
        {"easeInCubic", easeInCubic},
        {"easeOutCubic", easeOutCubic},
        {"easeInOutCubic", easeInOutCubic},
        {"easeInBack", easeInBack},
        {"easeOutBack", easeOutBack},
        {"easeInOutBack", easeInOutBack},
        {"easeInElastic", easeInElastic},
        {"easeOutElastic", easeOutElastic},
        {"easeInBounce", easeInBounce},
        {"easeOutBounce", easeOutBounce},
        {"easeInSine", easeInSine},
        {"easeOutSine", easeOutSine},
        {"easeInOutSine", easeInOutSine},
    };
    for (const auto& [n, fn] : table)
        if (n == name)
            return fn;
    return nullptr;
}

} // namespace rt::ease
