/*
 * Splits a list of points into the last one, the end value, and those before it, the path; an
 * empty list throws std::logic_error.
 */
#include "runtime/tween/TweenVars.h"

#include <stdexcept>

namespace rt {

TweenVars::Value TweenVars::pathValue(std::string name, std::vector<double> points,
                                      std::shared_ptr<const TweenProperty> property) {
    if (points.empty())
        throw std::logic_error("through: no points for \"" + name + "\"");
    const double end = points.back();
    points.pop_back();
    return Value{std::move(name), end, std::move(points), std::move(property)};
}

} // namespace rt
