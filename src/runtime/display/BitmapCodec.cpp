#include "runtime/display/BitmapCodec.h"

#include "runtime/display/FormatError.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// A Huffman table of a JPEG (in a segment after the marker FF C4) holds at most 256 codes; the
// decoder fills tables of that size from the counts as the file gives them, so a file whose counts
// add up to more would be read past them. Every FF C4 in the file is looked at: the entropy-coded
// data never holds one, and this way how the decoder walks the segments does not matter.
bool huffmanTablesFit(std::span<const std::uint8_t> bytes) {
    const auto at = [&](std::size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0u; };
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != 0xFF || bytes[i + 1] != 0xC4)
            continue;
        long remaining = static_cast<long>(at(i + 2) << 8 | at(i + 3)) - 2;
        std::size_t table = i + 4;
        while (remaining > 0 && table < bytes.size()) {
            unsigned codes = 0;
            for (std::size_t k = 1; k <= 16; ++k)
                codes += at(table + k);
            if (codes > 256)
                return false;
            table += 17 + codes;
            remaining -= static_cast<long>(17 + codes);
        }
    }
    return true;
}

// Each chunk of a PNG fits in the file. The decoder grows its buffer to a chunk's stated length
// before it reads the chunk, so a few bytes claiming gigabytes would allocate them.
bool pngChunksFit(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = std::uint64_t(bytes[at]) << 24 | std::uint64_t(bytes[at + 1]) << 16 |
                                     std::uint64_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length + 12 > bytes.size() - at)
            return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
        at += 12 + static_cast<std::size_t>(length);
        if (end)
            break;
    }
    return true;
}

} // namespace

BitmapData BitmapCodec::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        throw FormatError("BitmapCodec.decode: no data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw FormatError("BitmapCodec.decode: data too large");
    // The game's images are PNG and JPEG; the decoder's other formats are never asked for, and
    // some of its readers of them write past their buffers on hostile files.
    if (!startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}) && !startsWith(bytes, {0xFF, 0xD8, 0xFF}))
        throw FormatError("BitmapCodec.decode: not a PNG or JPEG image");
    if (bytes[0] == 0x89 && !pngChunksFit(bytes))
        throw FormatError("BitmapCodec.decode: a PNG chunk longer than the file");
    if (bytes[0] == 0xFF && !huffmanTablesFit(bytes))
        throw FormatError("BitmapCodec.decode: a JPEG Huffman table of more than 256 codes");
    int w = 0, h = 0, channels = 0;
    // The header alone tells the size, so a small file cannot make a huge allocation.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w <= 0 || h <= 0 || std::uint64_t(w) * std::uint64_t(h) > maxPixels))
        throw FormatError("BitmapCodec.decode: too large (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        throw FormatError(std::string("BitmapCodec.decode: ") + (why ? why : "unreadable image"));
    }
    BitmapData out;
    out.width = static_cast<std::uint32_t>(w);
    out.height = static_cast<std::uint32_t>(h);
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    return out;
}

bool BitmapCodec::isWellFormed(const BitmapData& bitmap) {
    return bitmap.rgba.size() == std::size_t{bitmap.width} * bitmap.height * 4;
}

std::vector<std::uint8_t> BitmapCodec::encodePng(const BitmapData& bitmap) {
    if (bitmap.width == 0 || bitmap.height == 0)
        throw std::logic_error("BitmapCodec.encodePng: the bitmap is empty");
    if (!isWellFormed(bitmap))
        throw std::logic_error("BitmapCodec.encodePng: the pixels do not match the size");
    if (bitmap.width > INT_MAX / 4 || bitmap.height > INT_MAX)
        throw std::logic_error("BitmapCodec.encodePng: the bitmap is too large");
    std::vector<std::uint8_t> out;
    auto append = [](void* context, void* data, int size) {
        auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* b = static_cast<const std::uint8_t*>(data);
        sink->insert(sink->end(), b, b + size);
    };
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.height);
    if (!stbi_write_png_to_func(append, &out, w, h, 4, bitmap.rgba.data(), w * 4))
        throw std::runtime_error("BitmapCodec.encodePng: encoding failed");
    return out;
}

BitmapData BitmapCodec::filled(std::uint32_t width, std::uint32_t height, std::uint32_t rgb, std::uint8_t alpha) {
    BitmapData out;
    out.width = width;
    out.height = height;
    out.rgba.resize(std::size_t{width} * height * 4);
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                static_cast<std::uint8_t>(rgb), alpha};
    for (std::size_t i = 0; i < out.rgba.size(); i += 4)
        std::memcpy(&out.rgba[i], px, 4);
    return out;
}

} // namespace rt
