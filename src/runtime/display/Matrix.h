// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);

    // This transform followed by outer: result(p) = outer(this(p)).
    Matrix then(const Matrix& outer) const {
        return {a * outer.a + b * outer.c,
                a * outer.b + b * outer.d,
                c * outer.a + d * outer.c,
                c * outer.b + d * outer.d,
                tx * outer.a + ty * outer.c + outer.tx,
                tx * outer.b + ty * outer.d + outer.ty};
    }
    // Throws std::logic_error when the transform cannot be inverted (a zero scale).
    Matrix inverted() const;
    bool invertible() const;

    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(const Point& p) const { return transform(p.x, p.y); }
    // The bounds of the transformed rectangle.
    Rectangle transform(const Rectangle& r) const;
    // True when the transform keeps rectangles axis-aligned without mirroring them onto each other.
    bool isAxisAligned() const { return b == 0 && c == 0; }

    bool operator==(const Matrix&) const = default;
};

} // namespace rt
