// A colour filter of a display object: each output channel (red, green, blue, alpha) is a
// weighted sum of the straight input channels plus an offset, all in 0 to 1, clamped. The painter
// applies it to the object's meshes, nested filters one after the other.
#pragma once

#include <array>
#include <cstdint>

namespace rt {

struct ColorMatrix {
    // Row by row: r, g, b, a; each row holds the weights of r, g, b, a and then the offset.
    std::array<float, 20> m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    static ColorMatrix identity() { return {}; }
    // Every pixel the colour 0xRRGGBB, its alpha kept.
    static ColorMatrix tint(std::uint32_t rgb);
    // This filter applied after the inner one.
    ColorMatrix after(const ColorMatrix& inner) const;
    // The filtered colour of a straight pixel, each channel in 0 to 1.
    std::array<float, 4> apply(const std::array<float, 4>& rgba) const;

    bool operator==(const ColorMatrix&) const = default;
};

} // namespace rt
