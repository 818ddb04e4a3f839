/*
 * Decodes a finished item's bytes into a shared, read-only bitmap; the span only borrows the
 * loader's string, which must stay unchanged during the decode.
 */
#include "orvane/loading/formats/AssetFormatImage.h"

#include "runtime/display/BitmapCodec.h"

#include <cstdint>
#include <memory>
#include <span>

namespace orvane {

Asset AssetFormatImage::process(LoaderItem& loader) const {
    const std::string& bytes = loader.content();
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return Asset::ofBitmap(std::make_shared<const rt::BitmapData>(rt::BitmapCodec::decode(data)));
}

} // namespace orvane
