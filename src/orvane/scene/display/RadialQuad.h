// A mesh showing the sector of its rectangle from a start angle over a variable angle, one
// triangle per 45 degrees, for radial fills. Angles follow the screen: 0 right, pi/2 down.
#pragma once

#include "runtime/display/Mesh.h"
#include "runtime/display/Point.h"

#include <cstdint>
#include <numbers>

namespace orvane {

class RadialQuad : public rt::Mesh {
public:
    static constexpr double PI4 = std::numbers::pi / 4;
    // The most that 16-bit vertex indices can address (1 + 2 per triangle vertices).
    static constexpr int MAX_TRIANGLES = 32767;

    RadialQuad(double width, double height, std::uint32_t color = 0xFFFFFF, double startAngle = std::numbers::pi / 2);

    double angle() const { return angle_; }
    // A negative angle draws nothing.
    void setAngle(double value);
    // The covered part of a full turn.
    double ratio() const { return angle_ / std::numbers::pi * 0.5; }
    // Clamped to 0 to 1.
    void setRatio(double value);
    double startAngle() const { return startAngle_; }

    // Where the ray from the centre in that direction meets the rectangle's border.
    rt::Point pointOnBounds(double angle) const;
    // Where it meets the border of the square (-1, -1) to (1, 1).
    static rt::Point normalizedPoint(double a);

private:
    void build();

    double width_;
    double height_;
    double startAngle_;
    double angle_ = 0;
};

} // namespace orvane
