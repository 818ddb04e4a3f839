/*
 * Fills a rectangle's points row by row and swaps them for the size when writing JSON.
 */
#include "match3/model/game/HiddenRectangle.h"

namespace match3 {

// A 2 by 2 size gives (0, 0), (1, 0), (0, 1), (1, 1), so the corner (0, 0) is the turning point; a
// zero side gives no points.
static std::vector<GridPoint> rectangle(unsigned width, unsigned height) {
    std::vector<GridPoint> points;
    points.reserve(static_cast<std::size_t>(width) * height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            points.push_back({static_cast<int>(x), static_cast<int>(y)});
    return points;
}

HiddenRectangle::HiddenRectangle(unsigned width, unsigned height, std::string type, std::string variant)
    : Hidden(std::move(type), std::move(variant), rectangle(width, height)), width(width), height(height) {}

orvane::Value HiddenRectangle::toJSON() const {
    // The base output is copied key by key with the points replaced, so later changes to `shape`
    // are not written.
    orvane::Value out = Hidden::toJSON();
    orvane::Value rewritten = orvane::Value::object();
    for (auto& [key, value] : out.items()) {
        if (key == "shape")
            rewritten["rect"] = orvane::Value::array({width, height});
        else
            rewritten[key] = value;
    }
    return rewritten;
}

} // namespace match3
