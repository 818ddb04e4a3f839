// Texture files ("atf"), our own container: the 4 bytes "ORVT", then the version (1), the width and
// the height as little-endian 32-bit numbers, then width * height * 4 RGBA bytes, rows from the top.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"
#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class AssetFormatTexture : public AssetFormat {
public:
    static constexpr std::string_view MAGIC = "ORVT";
    static constexpr std::uint32_t VERSION = 1;
    static constexpr std::size_t HEADER_SIZE = 16;
    static constexpr std::uint32_t MAX_SIDE = 16384;

    Asset process(LoaderItem& loader) const override;

    // Throws std::runtime_error for bytes that are not exactly one such container.
    static rt::BitmapData decode(std::string_view bytes);
    static std::string encode(const rt::BitmapData& bitmap);
};

} // namespace orvane
