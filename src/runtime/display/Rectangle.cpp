/*
 * Combines rectangles and points by comparing edges, then turns the edges back into a corner and a
 * size.
 */
#include "runtime/display/Rectangle.h"

#include <algorithm>

namespace rt {

Rectangle Rectangle::intersection(const Rectangle& o) const {
    const double l = std::max(x, o.x), t = std::max(y, o.y);
    const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Touching edges do not overlap: 0 to 10 and 10 to 20 give l = r = 10, hence size 0.
    if (r <= l || b <= t)
        return Rectangle{l, t, 0, 0};
    return Rectangle{l, t, r - l, b - t};
}

Rectangle Rectangle::unionWith(const Rectangle& o) const {
    // Skipping empty rectangles keeps their corner, often 0,0, from stretching the result.
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    const double l = std::min(x, o.x), t = std::min(y, o.y);
    return Rectangle{l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

Rectangle Rectangle::fromPoints(const Point* points, int count) {
    if (count <= 0)
        return {};
    // A single point yields size 0, which unionWith treats as empty.
    double l = points[0].x, t = points[0].y, r = l, b = t;
    for (int i = 1; i < count; ++i) {
        l = std::min(l, points[i].x);
        r = std::max(r, points[i].x);
        t = std::min(t, points[i].y);
        b = std::max(b, points[i].y);
    }
    return Rectangle{l, t, r - l, b - t};
}

} // namespace rt
