/*
 * Builds filled outlines through static factories and answers point-inside, bounding-box and
 * scaling queries on them. A factory sets kind_ and the fields that kind uses, and the later
 * methods switch on kind_ to read those same fields. Regular shapes and stars are turned into
 * corner lists and passed through polygon, so its three-point check covers them too.
 */
#include "assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

Shape Shape::circle(double cx, double cy, double r) {
    return ellipse(cx, cy, r, r);
}

Shape Shape::ellipse(double cx, double cy, double rx, double ry) {
    // The negated test refuses NaN radii as well. Neither radius may be zero, because contains
    // divides by both.
    if (!(rx > 0 && ry > 0))
        throw std::logic_error("Shape.ellipse: the radii must be positive");
    Shape s;
    s.kind_ = Kind::ellipse;
    s.cx_ = cx, s.cy_ = cy, s.rx_ = rx, s.ry_ = ry;
    return s;
}

Shape Shape::polygon(std::vector<rt::Point> points) {
    if (points.size() < 3)
        throw std::logic_error("Shape.polygon: a polygon needs three points");
    Shape s;
    s.kind_ = Kind::polygon;
    s.points_ = std::move(points);
    return s;
}

Shape Shape::regular(double cx, double cy, double r, int sides, double rotation) {
    std::vector<rt::Point> points;
    // With sides at 0 or below the loop is skipped, so nothing is divided by zero and polygon
    // refuses the empty list.
    for (int i = 0; i < sides; ++i) {
        const double a = rotation + 2 * std::numbers::pi * i / sides;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(points));
}

Shape Shape::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<rt::Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate outer, inner, half a point's turn apart: five points give ten corners
        // 36 degrees from one another.
        const double a = rotation + std::numbers::pi * i / points;
        const double r = i % 2 ? inner : outer;
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(corners));
}

Shape Shape::roundedRect(double x, double y, double w, double h, double radius) {
    if (!(w > 0 && h > 0))
        throw std::logic_error("Shape.roundedRect: the size must be positive");
    Shape s;
    s.kind_ = Kind::roundedRect;
    s.rect_ = {x, y, w, h};
    // A radius over half the shorter side is cut down to it: 40 by 10 with radius 8 keeps 5. A
    // larger one would put the low bound of the clamps in contains above the high one, which
    // std::clamp does not allow.
    s.radius_ = std::clamp(radius, 0.0, std::min(w, h) / 2);
    return s;
}

bool Shape::contains(double x, double y) const {
    switch (kind_) {
    case Kind::ellipse: {
        const double dx = (x - cx_) / rx_, dy = (y - cy_) / ry_;
        return dx * dx + dy * dy <= 1;
    }
    case Kind::roundedRect: {
        if (x < rect_.x || y < rect_.y || x > rect_.right() || y > rect_.bottom())
            return false;
        // Distance from the inner rectangle the corners are rounded around.
        const double ix = std::clamp(x, rect_.x + radius_, rect_.right() - radius_);
        const double iy = std::clamp(y, rect_.y + radius_, rect_.bottom() - radius_);
        // Away from the corners at least one difference is zero and the test passes. In a 10 by 10
        // box at the origin with radius 4, the point (1, 1) is held to (4, 4), and 9 + 9 is more
        // than 16, so it is outside.
        return (x - ix) * (x - ix) + (y - iy) * (y - iy) <= radius_ * radius_;
    }
    case Kind::polygon: {
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is tested too.
        for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
            const rt::Point& a = points_[i];
            const rt::Point& b = points_[j];
            // Counts the edges crossed by a ray towards larger x. The strict comparison on both
            // ends counts a shared corner once and skips level edges, so the division never meets
            // b.y equal to a.y.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }
    }
    return false;
}

rt::Rectangle Shape::bounds() const {
    switch (kind_) {
    case Kind::ellipse:
        return {cx_ - rx_, cy_ - ry_, 2 * rx_, 2 * ry_};
    case Kind::roundedRect:
        return rect_;
    case Kind::polygon:
        break;
    }
    return rt::Rectangle::fromPoints(points_.data(), static_cast<int>(points_.size()));
}

Shape Shape::scaled(double factor, double cx, double cy) const {
    Shape s = *this;
    // Positions move relative to the fixed centre, while lengths are just multiplied: a factor of
    // 2 about 10 sends 13 to 16.
    auto at = [&](double v, double c) { return c + (v - c) * factor; };
    switch (kind_) {
    case Kind::ellipse:
        s.cx_ = at(cx_, cx), s.cy_ = at(cy_, cy), s.rx_ = rx_ * factor, s.ry_ = ry_ * factor;
        break;
    case Kind::roundedRect:
        s.rect_ = {at(rect_.x, cx), at(rect_.y, cy), rect_.width * factor, rect_.height * factor};
        s.radius_ = radius_ * factor;
        break;
    case Kind::polygon:
        for (rt::Point& p : s.points_)
            p = {at(p.x, cx), at(p.y, cy)};
        break;
    }
    return s;
}

} // namespace assetgen
