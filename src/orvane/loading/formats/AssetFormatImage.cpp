#include "orvane/loading/formats/AssetFormatImage.h"

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

// The decoder is the system library of the stb package, shared with the display list.
#include <stb/stb_image.h>

namespace orvane {

rt::BitmapData AssetFormatImage::decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw std::runtime_error("image: no image data");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        throw std::runtime_error(std::string("image: ") + stbi_failure_reason());
    if (width <= 0 || height <= 0 || std::uint64_t(width) * std::uint64_t(height) > maxPixels)
        throw std::runtime_error("image: too large (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4),
                                                     stbi_image_free);
    if (!pixels)
        throw std::runtime_error(std::string("image: ") + stbi_failure_reason());
    rt::BitmapData bitmap;
    bitmap.width = static_cast<std::uint32_t>(width);
    bitmap.height = static_cast<std::uint32_t>(height);
    const std::size_t size = std::size_t(bitmap.width) * bitmap.height * 4;
    bitmap.rgba.assign(pixels.get(), pixels.get() + size);
    return bitmap;
}

Asset AssetFormatImage::process(LoaderItem& loader) const {
    return Asset::ofBitmap(std::make_shared<const rt::BitmapData>(decode(loader.content())));
}

} // namespace orvane
