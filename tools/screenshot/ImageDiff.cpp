/*
 * Compares two RGBA bitmaps pixel by pixel, counting those beyond the channel tolerance and
 * painting a diff image in the same pass. The verdict needs equal sizes and a small enough share
 * of differing pixels.
 */
#include "screenshot/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace screenshot {

std::string ImageDiff::Result::summary() const {
    if (!sameSize)
        return "the sizes differ";
    return std::to_string(differing) + " of " + std::to_string(total) + " pixels differ, by up to " +
           std::to_string(maxDelta);
}

ImageDiff::Result ImageDiff::compare(const rt::BitmapData& actual, const rt::BitmapData& golden,
                                     const Tolerance& tolerance) {
    Result r;
    r.sameSize = actual.width == golden.width && actual.height == golden.height &&
                 actual.rgba.size() == golden.rgba.size() &&
                 actual.rgba.size() == std::size_t{actual.width} * actual.height * 4;
    // The diff covers the larger extent on each axis: 100x50 against 80x60 gives 100x60, so total
    // is 6000.
    const std::uint32_t w = std::max(actual.width, golden.width), h = std::max(actual.height, golden.height);
    r.total = std::size_t{w} * h;
    r.diff.width = w;
    r.diff.height = h;
    r.diff.rgba.assign(r.total * 4, 0);
    // The buffer length is checked too, so a bitmap whose data does not fit its stated size is
    // never indexed.
    auto has = [](const rt::BitmapData& b, std::uint32_t x, std::uint32_t y) {
        return x < b.width && y < b.height && b.rgba.size() == std::size_t{b.width} * b.height * 4;
    };
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* out = &r.diff.rgba[(std::size_t{y} * w + x) * 4];
            out[3] = 255;
            if (!has(actual, x, y) || !has(golden, x, y)) {
                // Outside one of the two: magenta.
                out[0] = out[2] = 255;
                ++r.differing;
                continue;
            }
            const std::uint8_t* a = &actual.rgba[(std::size_t{y} * actual.width + x) * 4];
            const std::uint8_t* g = &golden.rgba[(std::size_t{y} * golden.width + x) * 4];
            int delta = 0;
            for (int k = 0; k < 4; ++k)
                delta = std::max(delta, std::abs(int(a[k]) - int(g[k])));
            // Includes differences within the tolerance, so a match can report a nonzero maximum.
            r.maxDelta = std::max(r.maxDelta, delta);
            if (delta > tolerance.channel) {
                ++r.differing;
                out[0] = 255;
                continue;
            }
            // The weights add up to 256, and the extra 3 dims to a third: opaque white gives 85.
            const auto grey = static_cast<std::uint8_t>((g[0] * 77 + g[1] * 150 + g[2] * 29) * g[3] / (256 * 255 * 3));
            out[0] = out[1] = out[2] = grey;
        }
    }
    // With a fraction of 0.002 and 6000 pixels, 12 may differ and 13 fail.
    r.matches = r.sameSize && static_cast<double>(r.differing) <= tolerance.fraction * static_cast<double>(r.total);
    return r;
}

} // namespace screenshot
