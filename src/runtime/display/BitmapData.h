// Decoded pixels of an image: width, height and RGBA bytes, rows from the top, 4 bytes per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct BitmapData {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    // The pixel at (x, y) as 0xRRGGBBAA.
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = rgba.data() + (std::size_t(y) * width + x) * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
};

} // namespace rt
