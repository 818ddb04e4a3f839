/*
 * Turns a Cairo image picture into a new one by running each filter on the result of the one
 * before. The surface is unwrapped from its pattern and handed from filter to filter; each step
 * yields a blurred copy, or a coloured silhouette that is blurred and combined with the picture.
 * Intermediate surfaces keep the size and device offset of their input, so they line up when drawn
 * onto each other at 0, 0, and nothing can spread past the edges of the first surface. Pixels are
 * accessed directly, which needs a flush before and a mark_dirty after.
 */
#include "runtime/classic/FilterPass.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt::classic {

namespace {

// One running-sum box pass along lines of n samples, stride apart, of 4 channels each.
void boxLine(std::uint8_t* base, int n, int stride, int radius, std::vector<std::uint32_t>& scratch) {
    if (radius <= 0 || n <= 0)
        return;
    // The line is overwritten as it goes, while the window still needs the old values behind it,
    // so the sums read from this copy.
    scratch.assign(std::size_t(n) * 4, 0);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c)
            scratch[std::size_t(i) * 4 + c] = base[std::size_t(i) * stride + c];
    // The divisor stays the full window at the ends of the line too, so samples beyond them count
    // as transparent. With radius 1 the samples 0, 90, 0 have a window of 3 and become 30, 30, 30.
    const std::uint32_t window = std::uint32_t(2 * radius + 1);
    std::uint32_t sum[4] = {};
    // The window of sample 0 reaches from -radius to radius; only the part inside the line is
    // summed.
    for (int i = 0; i <= std::min(radius, n - 1); ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += scratch[std::size_t(i) * 4 + c];
    for (int i = 0; i < n; ++i) {
        // Adding half the window rounds to nearest. All four channels round alike, so a colour
        // that was no larger than its alpha stays so, as premultiplied pixels require.
        for (int c = 0; c < 4; ++c)
            base[std::size_t(i) * stride + c] = std::uint8_t((sum[c] + window / 2) / window);
        // Slides the window one sample on: one enters on the right, one leaves on the left, so the
        // cost per sample does not grow with the radius.
        const int in = i + radius + 1, out = i - radius;
        for (int c = 0; c < 4; ++c) {
            if (in < n)
                sum[c] += scratch[std::size_t(in) * 4 + c];
            if (out >= 0)
                sum[c] -= scratch[std::size_t(out) * 4 + c];
        }
    }
}

// An empty surface of the same size and device offset; the caller owns it.
cairo_surface_t* like(cairo_surface_t* image) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(image),
                                                      cairo_image_surface_get_height(image));
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(image, &ox, &oy);
    cairo_surface_set_device_offset(out, ox, oy);
    return out;
}

// The picture's opacity in the filter's colour (or its inverse, for inner effects).
cairo_surface_t* silhouette(cairo_surface_t* image, const BitmapFilter& f, bool inverse) {
    cairo_surface_t* out = like(image);
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int inStride = cairo_image_surface_get_stride(image), outStride = cairo_image_surface_get_stride(out);
    const std::uint8_t* in = cairo_image_surface_get_data(image);
    std::uint8_t* dst = cairo_image_surface_get_data(out);
    const double r = ((f.color >> 16) & 0xFF) / 255.0, g = ((f.color >> 8) & 0xFF) / 255.0,
                 b = (f.color & 0xFF) / 255.0;
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(in + std::size_t(y) * inStride);
        auto* o = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * outStride);
        for (int x = 0; x < w; ++x) {
            double a = (src[x] >> 24) / 255.0;
            if (inverse)
                a = 1 - a;
            // A strength above 1 hardens soft edges: an alpha of 128 with strength 2 and filter
            // alpha 1 gives 1.004, clamped to fully opaque.
            a = std::clamp(a * f.alpha * f.strength, 0.0, 1.0);
            // The colour is multiplied by the alpha because ARGB32 surfaces hold premultiplied
            // pixels.
            const auto ch = [a](double v) { return std::uint32_t(std::lround(v * a * 255)); };
            o[x] = std::uint32_t(std::lround(a * 255)) << 24 | ch(r) << 16 | ch(g) << 8 | ch(b);
        }
    }
    cairo_surface_mark_dirty(out);
    return out;
}

// Leaves the image untouched and returns a new surface that the caller must destroy.
cairo_surface_t* filtered(cairo_surface_t* image, const BitmapFilter& f) {
    cairo_surface_t* out = like(image);
    cairo_t* cr = cairo_create(out);
    if (f.kind == BitmapFilter::Kind::blur) {
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        FilterPass::blur(out, f.blurX, f.blurY, f.quality);
        return out;
    }
    // Only a drop shadow is shifted. With y pointing down, an angle of 90 and a distance of 4 move
    // it 4 pixels down; other kinds stay centred on the picture.
    const double rad = f.kind == BitmapFilter::Kind::dropShadow ? f.angle * std::numbers::pi / 180 : 0;
    const double dist = f.kind == BitmapFilter::Kind::dropShadow ? f.distance : 0;
    const double dx = dist * std::cos(rad), dy = dist * std::sin(rad);
    cairo_surface_t* shade = silhouette(image, f, f.inner);
    FilterPass::blur(shade, f.blurX, f.blurY, f.quality);
    // Both surfaces share the device offset, so the picture lands pixel for pixel.
    if (f.inner) {
        if (!f.knockout) {
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
        }
        cairo_set_operator(cr, f.knockout ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_ATOP);
        cairo_push_group(cr);
        cairo_set_source_surface(cr, shade, dx, dy);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    } else {
        cairo_set_source_surface(cr, shade, dx, dy);
        cairo_paint(cr);
        cairo_set_source_surface(cr, image, 0, 0);
        // The shade is already down. Normally the picture goes over it; with knockout the
        // picture's shape is cut out of the shade, and only what sticks out around it remains.
        cairo_set_operator(cr, f.knockout ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(shade);
    return out;
}

} // namespace

void FilterPass::blur(cairo_surface_t* image, double blurX, double blurY, int passes) {
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::uint8_t* data = cairo_image_surface_get_data(image);
    if (!data)
        return;
    // The blur size is a full width, so half of it is the radius: 4 gives radius 2 and a window of
    // 5 pixels. Sizes below 1 round to radius 0 and skip that direction.
    const int rx = int(std::lround(std::max(0.0, blurX) / 2)), ry = int(std::lround(std::max(0.0, blurY) / 2));
    std::vector<std::uint32_t> scratch;
    for (int pass = 0; pass < std::max(1, passes); ++pass) {
        // Rows step 4 bytes from pixel to pixel, columns a whole stride. Blurring the two
        // directions in turn equals a rectangular box, up to rounding, at far less cost.
        if (rx > 0)
            for (int y = 0; y < h; ++y)
                boxLine(data + std::size_t(y) * stride, w, 4, rx, scratch);
        if (ry > 0)
            for (int x = 0; x < w; ++x)
                boxLine(data + std::size_t(x) * 4, h, stride, ry, scratch);
    }
    cairo_surface_mark_dirty(image);
}

cairo_pattern_t* FilterPass::apply(cairo_pattern_t* picture, const std::vector<BitmapFilter>& filters) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(picture, &surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return cairo_pattern_reference(picture);
    // The pattern only lends its surface. Taking a reference lets the loop destroy current at each
    // turn without harming the caller's picture.
    cairo_surface_t* current = cairo_surface_reference(surface);
    for (const BitmapFilter& f : filters) {
        cairo_surface_t* next = filtered(current, f);
        cairo_surface_destroy(current);
        current = next;
    }
    cairo_pattern_t* out = cairo_pattern_create_for_surface(current);
    cairo_matrix_t m;
    // The picture's matrix places the surface in user space; without it the result would be drawn
    // somewhere else.
    cairo_pattern_get_matrix(picture, &m);
    cairo_pattern_set_matrix(out, &m);
    cairo_surface_destroy(current);
    return out;
}

} // namespace rt::classic
