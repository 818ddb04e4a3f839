// A filled outline to paint: circle, ellipse, polygon (regular, star or free), rounded rectangle.
// Shapes answer whether a point is inside; the canvas samples them for antialiased coverage.
#pragma once

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

#include <vector>

namespace assetgen {

class Shape {
public:
    static Shape circle(double cx, double cy, double r);
    static Shape ellipse(double cx, double cy, double rx, double ry);
    static Shape polygon(std::vector<rt::Point> points);
    // sides corners on a circle of radius r, the first at angle rotation (radians, 0 points right).
    static Shape regular(double cx, double cy, double r, int sides, double rotation);
    static Shape star(double cx, double cy, double outer, double inner, int points, double rotation);
    static Shape roundedRect(double x, double y, double w, double h, double radius);

    // Even-odd inside test.
    bool contains(double x, double y) const;
    rt::Rectangle bounds() const;
    // The same outline scaled by factor about (cx, cy).
    Shape scaled(double factor, double cx, double cy) const;

private:
    enum class Kind { ellipse, polygon, roundedRect };
    Kind kind_ = Kind::polygon;
    double cx_ = 0, cy_ = 0, rx_ = 0, ry_ = 0; // ellipse
    rt::Rectangle rect_;                       // rounded rectangle
    double radius_ = 0;
    std::vector<rt::Point> points_;
};

} // namespace assetgen
