// Easing functions of progress in [0, 1], looked up by the names the views use.
#pragma once

#include <string_view>

namespace rt {

using EaseFn = double (*)(double);

namespace ease {
double linear(double t);
double easeIn(double t); // quadratic
double easeOut(double t);
double easeInOut(double t);
double easeInCubic(double t);
double easeOutCubic(double t);
double easeInOutCubic(double t);
double easeInBack(double t);
double easeOutBack(double t);
double easeInOutBack(double t);
double easeInElastic(double t);
double easeOutElastic(double t);
double easeInBounce(double t);
double easeOutBounce(double t);
double easeInSine(double t);
double easeOutSine(double t);
double easeInOutSine(double t);

// The function registered under the name ("linear", "easeOut", "easeOutBack", ...), or null.
EaseFn byName(std::string_view name);
} // namespace ease

} // namespace rt
