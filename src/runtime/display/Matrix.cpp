/*
 * Computes rotations, inverses and the bounds of transformed rectangles.
 */
#include "runtime/display/Matrix.h"

#include <cmath>
#include <stdexcept>

namespace rt {

Matrix Matrix::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

bool Matrix::invertible() const {
    const double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det))
        throw std::logic_error("Matrix.inverted: the transform is not invertible");
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one sent through the inverted linear part and negated: for
    // scale 2 and tx 6, ia is 0.5 and the result is -3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transform(const Rectangle& r) const {
    // All four corners are needed, since under rotation any of them can be the outermost.
    const Point corners[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                              transform(r.right(), r.bottom())};
    return Rectangle::fromPoints(corners, 4);
}

} // namespace rt
