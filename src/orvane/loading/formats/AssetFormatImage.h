// PNG and JPEG files: the decoded bitmap (RGBA); a file that is not such an image throws.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"
#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <string_view>

namespace orvane {

class AssetFormatImage : public AssetFormat {
public:
    // Images above this many pixels are refused rather than decoded.
    static constexpr std::uint64_t maxPixels = std::uint64_t(1) << 26;

    Asset process(LoaderItem& loader) const override;

    // Throws std::runtime_error for bytes that are not a PNG or JPEG image within the limit.
    static rt::BitmapData decode(std::string_view bytes);
};

} // namespace orvane
