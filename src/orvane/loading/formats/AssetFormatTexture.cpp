/*
 * Reads and writes the texture container. decode checks header, sides and exact length before it
 * copies a pixel, and encode writes the same layout back. Both use the byte helpers, so the result
 * does not depend on the machine's byte order.
 */
#include "orvane/loading/formats/AssetFormatTexture.h"

#include <memory>
#include <stdexcept>

namespace orvane {

namespace {

// Needs four bytes from at on. The cast to unsigned char keeps a byte of 0x80 or more from
// spreading its sign into the higher bits; bytes 00 02 00 00 give 512.
std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(bytes[at])) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void writeU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

} // namespace

rt::BitmapData AssetFormatTexture::decode(std::string_view bytes) {
    // Tested first, so that the reads at offsets 4, 8 and 12 stay inside the data and the
    // subtraction of HEADER_SIZE below cannot wrap.
    if (bytes.size() < HEADER_SIZE || bytes.substr(0, MAGIC.size()) != MAGIC)
        throw std::runtime_error("texture: not a texture file");
    const std::uint32_t version = readU32(bytes, 4);
    if (version != VERSION)
        throw std::runtime_error("texture: unknown version " + std::to_string(version));
    rt::BitmapData bitmap;
    bitmap.width = readU32(bytes, 8);
    bitmap.height = readU32(bytes, 12);
    if (bitmap.width == 0 || bitmap.height == 0 || bitmap.width > MAX_SIDE || bitmap.height > MAX_SIDE)
        throw std::runtime_error("texture: bad size " + std::to_string(bitmap.width) + " x " +
                                 std::to_string(bitmap.height));
    // With both sides at most 16384 the product is at most 2^30. A 2 x 3 texture needs 24 pixel
    // bytes, 40 in the whole file; extra bytes are refused like missing ones.
    const std::size_t size = std::size_t(bitmap.width) * bitmap.height * 4;
    if (bytes.size() - HEADER_SIZE != size)
        throw std::runtime_error("texture: " + std::to_string(bytes.size() - HEADER_SIZE) + " pixel bytes for " +
                                 std::to_string(size));
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(bytes.data() + HEADER_SIZE);
    bitmap.rgba.assign(pixels, pixels + size);
    return bitmap;
}

std::string AssetFormatTexture::encode(const rt::BitmapData& bitmap) {
    if (bitmap.rgba.size() != std::size_t(bitmap.width) * bitmap.height * 4)
        throw std::logic_error("encode: the pixels do not match the size");
    std::string out(MAGIC);
    writeU32(out, VERSION);
    writeU32(out, bitmap.width);
    writeU32(out, bitmap.height);
    out.append(reinterpret_cast<const char*>(bitmap.rgba.data()), bitmap.rgba.size());
    return out;
}

Asset AssetFormatTexture::process(LoaderItem& loader) const {
    return Asset::ofBitmap(std::make_shared<const rt::BitmapData>(decode(loader.content())));
}

} // namespace orvane
