#include "runtime/classic/BitmapFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::classic {

BitmapFilter BitmapFilter::blur(double blurX, double blurY, int quality) {
    BitmapFilter f;
    f.kind = Kind::blur;
    f.blurX = blurX;
    f.blurY = blurY;
    f.quality = quality;
    return f;
}

BitmapFilter BitmapFilter::dropShadow(double distance, double angle, std::uint32_t color, double alpha, double blurX,
                                      double blurY, double strength, int quality) {
    // A shadow is a glow moved off the object.
    BitmapFilter f = glow(color, alpha, blurX, blurY, strength, quality);
    f.kind = Kind::dropShadow;
    f.distance = distance;
    f.angle = angle;
    return f;
}

BitmapFilter BitmapFilter::glow(std::uint32_t color, double alpha, double blurX, double blurY, double strength,
                                int quality) {
    BitmapFilter f;
    f.kind = Kind::glow;
    f.color = color;
    f.alpha = alpha;
    f.blurX = blurX;
    f.blurY = blurY;
    f.strength = strength;
    f.quality = quality;
    return f;
}

Rectangle BitmapFilter::extent(const Rectangle& bounds) const {
    if (bounds.isEmpty() || inner)
        return bounds;
    // Each box pass spreads a pixel by half the blur on either side.
    const int passes = std::max(1, quality);
    const double gx = std::round(std::max(0.0, blurX) / 2) * passes;
    const double gy = std::round(std::max(0.0, blurY) / 2) * passes;
    // The blur reaches round the whole picture; a shadow reaches further toward its offset.
    const Rectangle spread{bounds.x - gx, bounds.y - gy, bounds.width + 2 * gx, bounds.height + 2 * gy};
    if (kind != Kind::dropShadow)
        return spread;
    const double rad = angle * std::numbers::pi / 180;
    Rectangle moved = spread;
    moved.x += distance * std::cos(rad);
    moved.y += distance * std::sin(rad);
    return knockout ? moved : spread.unionWith(moved);
}

} // namespace rt::classic
