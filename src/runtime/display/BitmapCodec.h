// Image files to bitmaps and back: decodes PNG and JPEG into RGBA bitmaps, and encodes bitmaps
// as PNG.
#pragma once

#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

class BitmapCodec {
public:
    BitmapCodec() = delete;

    // Images above this many pixels are refused before their pixels are decoded.
    static constexpr std::uint64_t maxPixels = std::uint64_t(1) << 26;

    // Throws FormatError for bytes that are no PNG or JPEG image, a broken one, or one past maxPixels.
    static BitmapData decode(std::span<const std::uint8_t> bytes);
    // Throws std::logic_error for an empty bitmap or one whose pixels do not match its size.
    static std::vector<std::uint8_t> encodePng(const BitmapData& bitmap);

    // A bitmap of the size with every pixel 0xRRGGBB at alpha (0 to 255).
    static BitmapData filled(std::uint32_t width, std::uint32_t height, std::uint32_t rgb = 0, std::uint8_t alpha = 0);
    // The pixel holds width × height × 4 bytes.
    static bool isWellFormed(const BitmapData& bitmap);
};

} // namespace rt
