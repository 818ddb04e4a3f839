// An axis-aligned rectangle: top-left corner and size. A width or height of 0 or less is empty.
#pragma once

#include "runtime/display/Point.h"

namespace rt {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // Edges included on the left and top, excluded on the right and bottom.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // The overlap; an empty rectangle of size 0 when there is none.
    Rectangle intersection(const Rectangle& o) const;
    // The smallest rectangle holding both; an empty one counts as nothing.
    Rectangle unionWith(const Rectangle& o) const;
    // The smallest rectangle holding the points.
    static Rectangle fromPoints(const Point* points, int count);

    bool operator==(const Rectangle&) const = default;
};

} // namespace rt
