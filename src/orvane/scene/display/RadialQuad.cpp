/*
 * Builds a fan of triangles from the rectangle's centre to its border. A change of angle goes
 * through build(), which lays out the whole mesh again; the border points come from
 * normalizedPoint(), scaled to the rectangle by pointOnBounds(). Colour and alpha are not members
 * here: they live in the vertices, and build() carries them over.
 */
#include "orvane/scene/display/RadialQuad.h"

#include <algorithm>
#include <cmath>

namespace orvane {

RadialQuad::RadialQuad(double width, double height, std::uint32_t color, double startAngle)
    : width_(width), height_(height), startAngle_(startAngle) {
    vertices_.reserve(16);
    indices_.reserve(24);
    build();
    setColor(color);
}

void RadialQuad::setAngle(double value) {
    angle_ = value;
    build();
}

void RadialQuad::setRatio(double value) {
    setAngle(std::clamp(value, 0.0, 1.0) * 2 * std::numbers::pi);
}

void RadialQuad::build() {
    // Vertex 0 exists even when no triangle does, so it keeps the colour and alpha through an
    // empty sector.
    const std::uint32_t color = vertices_.empty() ? 0xFFFFFF : vertices_[0].color;
    const float alpha = vertices_.empty() ? 1.0f : vertices_[0].alpha;
    clearIndices();
    // A negative (or non-finite) angle covers nothing. Windings stop where 16-bit indices end,
    // which also ends the count for angles too large for s to grow.
    int triangles = 0;
    // An angle of 1 radian gives two triangles (s = 0 and 0.785) and so five vertices.
    if (angle_ > 0 && std::isfinite(angle_))
        for (double s = 0; s < angle_ && triangles < MAX_TRIANGLES; s += PI4)
            ++triangles;
    setNumVertices(1 + 2 * triangles);
    trim();
    auto place = [&](int i, const rt::Point& p) {
        rt::MeshVertex& v = vertexAt(i);
        v.x = static_cast<float>(p.x);
        v.y = static_cast<float>(p.y);
        v.u = static_cast<float>(width_ > 0 ? p.x / width_ : 0);
        v.v = static_cast<float>(height_ > 0 ? p.y / height_ : 0);
        v.color = color;
        v.alpha = alpha;
    };
    place(0, {width_ / 2, height_ / 2});
    // For a zero width or height place() gives 0 here, not the middle of the texture.
    vertexAt(0).u = 0.5f;
    vertexAt(0).v = 0.5f;
    double s = 0;
    for (int t = 0, k = 0; t < triangles; ++t, k += 2, s += PI4) {
        // The last triangle ends at the angle itself, not at a full 45 degrees.
        const double e = std::min(s + PI4, angle_);
        addTriangle(0, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2));
        place(k + 1, pointOnBounds(e + startAngle_));
        place(k + 2, pointOnBounds(s + startAngle_));
    }
    indices_.shrink_to_fit();
}

rt::Point RadialQuad::pointOnBounds(double angle) const {
    const rt::Point p = normalizedPoint(angle);
    return {(p.x + 1) * width_ / 2, (p.y + 1) * height_ / 2};
}

rt::Point RadialQuad::normalizedPoint(double a) {
    const double turn = 2 * std::numbers::pi;
    a = std::fmod(a, turn);
    if (a < 0)
        a += turn;
    int k = static_cast<int>(std::floor(a / PI4));
    if (k >= 8) // just under a full turn: the start direction
        k = 0, a = 0;
    const double r = std::max(0.0, a - k * PI4);
    // Odd octants measure back from their far end: at 60 degrees k is 1, r is 15 degrees and t is
    // tan(30 degrees), so the point is (0.577, 1).
    const double t = k % 2 == 0 ? std::tan(r) : std::tan(PI4 - r);
    switch (k) {
    case 0:
        return {1, t};
    case 1:
        return {t, 1};
    case 2:
        return {-t, 1};
    case 3:
        return {-1, t};
    case 4:
        return {-1, -t};
    case 5:
        return {-t, -1};
    case 6:
        return {t, -1};
    default:
        return {1, -t};
    }
}

} // namespace orvane
