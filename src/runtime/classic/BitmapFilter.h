// A bitmap effect on a classic display object: a blur, a drop shadow or a glow, each softened by a
// box blur of quality passes; extent() is how far the effect reaches beyond the object's bounds.
#pragma once

#include "runtime/display/Rectangle.h"

#include <cstdint>

namespace rt::classic {

struct BitmapFilter {
    enum class Kind { blur, dropShadow, glow };

    Kind kind = Kind::blur;
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
    // Shadows: the offset's length and its direction in degrees (45: toward the lower right).
    double distance = 0;
    double angle = 45;
    std::uint32_t color = 0; // 0xRRGGBB
    double alpha = 1;
    double strength = 1;
    bool inner = false;
    bool knockout = false;

    static BitmapFilter blur(double blurX = 4, double blurY = 4, int quality = 1);
    static BitmapFilter dropShadow(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                                   double blurX = 4, double blurY = 4, double strength = 1, int quality = 1);
    static BitmapFilter glow(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                             double strength = 2, int quality = 1);

    // The bounds grown by the area the effect covers around a rectangle of that size.
    Rectangle extent(const Rectangle& bounds) const;
};

} // namespace rt::classic
