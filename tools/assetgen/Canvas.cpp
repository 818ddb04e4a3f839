/*
 * Paints smooth-edged shapes and plain pixel blocks onto a canvas of floating point pixels and
 * converts the result to 8-bit RGBA. Both shape fills go through paint(), which measures how much
 * of each pixel is covered, and all painting ends in blend(). Colours are held multiplied by their
 * alpha until toBitmap() divides them out, so layers can be stacked without rounding in between.
 * Later calls cover earlier ones.
 */
#include "assetgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {
constexpr int kSamples = 4; // per pixel side

// Channels from 0 to 1, not multiplied by alpha.
struct Rgb {
    double r, g, b;
};
Rgb rgbOf(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}
} // namespace

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw std::logic_error("Canvas: the size must be positive");
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0);
}

// Lays the colour over what is there; at 0.5 over 0.5 the alpha becomes 0.75. It does no range
// check, so callers clip x and y first.
void Canvas::blend(int x, int y, double r, double g, double b, double a) {
    double* p =
        &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    p[0] = r * a + p[0] * (1 - a);
    p[1] = g * a + p[1] * (1 - a);
    p[2] = b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

template <class ColorAt> void Canvas::paint(const Shape& shape, double alpha, ColorAt colorAt) {
    const rt::Rectangle box = shape.bounds();
    // Widens the shape's box to whole pixels and clips it to the canvas, so a shape may stick out
    // or miss the canvas altogether.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(box.right())));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(box.bottom())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int inside = 0;
            // Tests a 4 × 4 grid of points inside the pixel. With 8 of the 16 inside, an opaque
            // fill is blended at 0.5, which gives the smooth edge.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += shape.contains(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
            if (inside == 0)
                continue;
            // The colour is asked for once per pixel at the middle of its row, so it can vary from
            // top to bottom only.
            const Rgb c = colorAt(y + 0.5);
            blend(x, y, c.r, c.g, c.b, alpha * inside / (kSamples * kSamples));
        }
    }
}

void Canvas::fill(const Shape& shape, std::uint32_t rgb, double alpha) {
    const Rgb c = rgbOf(rgb);
    paint(shape, alpha, [&](double) { return c; });
}

void Canvas::fillGradient(const Shape& shape, std::uint32_t top, std::uint32_t bottom, double alpha) {
    const Rgb a = rgbOf(top), b = rgbOf(bottom);
    const rt::Rectangle box = shape.bounds();
    paint(shape, alpha, [&](double y) {
        // The position within the shape's own height, not the canvas's: for a box at y 4 with
        // height 40, row 4 gives 0.5 / 40 = 0.0125. The clamp is for edge rows whose middle lies
        // just outside the box.
        const double t = std::clamp((y - box.y) / box.height, 0.0, 1.0);
        return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    });
}

// Covers whole pixels without smoothing. The part of the block outside the canvas is dropped.
void Canvas::fillPixels(int x, int y, int w, int h, std::uint32_t rgb, double alpha) {
    const Rgb c = rgbOf(rgb);
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py)
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px)
            blend(px, py, c.r, c.g, c.b, alpha);
}

rt::BitmapData Canvas::toBitmap() const {
    rt::BitmapData out;
    out.width = static_cast<std::uint32_t>(width_);
    out.height = static_cast<std::uint32_t>(height_);
    out.rgba.resize(rgba_.size());
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        const double a = rgba_[i + 3];
        // Tested after rounding, so an alpha too faint for one step of 255 is dropped as well, and
        // the division below never meets zero.
        const std::uint8_t alpha = byte(a);
        if (alpha == 0)
            continue; // transparent pixels stay 0, 0, 0, 0
        for (int k = 0; k < 3; ++k)
            out.rgba[i + static_cast<std::size_t>(k)] = byte(rgba_[i + static_cast<std::size_t>(k)] / a);
        out.rgba[i + 3] = alpha;
    }
    return out;
}

} // namespace assetgen
