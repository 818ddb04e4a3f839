// The image decoder behind textures on any bytes: a well-formed bitmap within the pixel limit, or
// a FormatError. Small bitmaps are also encoded and decoded back unchanged.
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/FormatError.h"

// The decoder's own code built here, instrumented, in place of the shared library's copy, so the
// fuzzer sees which parts of each format an input reaches. Its null pointers to copies of no bytes
// and its shifts of negative numbers are undefined but harmless; every other check stays, and the
// address checks see every access.
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute", "shift-base"))), apply_to = function)
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma clang attribute pop

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::BitmapData bitmap;
    try {
        bitmap = rt::BitmapCodec::decode({data, size});
    } catch (const rt::FormatError&) {
        return 0;
    }
    if (bitmap.width == 0 || bitmap.height == 0 || !rt::BitmapCodec::isWellFormed(bitmap) ||
        std::uint64_t(bitmap.width) * bitmap.height > rt::BitmapCodec::maxPixels) {
        std::fprintf(stderr, "image: a bitmap of %u x %u with %zu bytes\n", bitmap.width, bitmap.height,
                     bitmap.rgba.size());
        std::abort();
    }
    if (std::uint64_t(bitmap.width) * bitmap.height <= 64 * 64) {
        const std::vector<std::uint8_t> png = rt::BitmapCodec::encodePng(bitmap);
        const rt::BitmapData again = rt::BitmapCodec::decode(png);
        if (again.width != bitmap.width || again.height != bitmap.height || again.rgba != bitmap.rgba) {
            std::fprintf(stderr, "image: the PNG written of a %u x %u bitmap reads back differently\n", bitmap.width,
                         bitmap.height);
            std::abort();
        }
    }
    return 0;
}
