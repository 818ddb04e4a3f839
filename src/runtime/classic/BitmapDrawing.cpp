/*
 * Renders a display object into a temporary Cairo image surface, then copies the pixels out as
 * straight RGBA. The surface and the context live only within draw(), which releases them on its
 * error returns too and reports a Cairo failure as a runtime_error. fromSurface() undoes the
 * premultiplication that Cairo's format requires, and toTexture() hands a finished bitmap on to
 * Texture.
 */
#include "runtime/classic/BitmapDrawing.h"

#include "runtime/classic/DisplayObject.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rt::classic {

BitmapData BitmapDrawing::draw(const DisplayObject& object, int width, int height, const Matrix& matrix) {
    // A zero or negative size becomes 1, so an empty object still yields a valid bitmap.
    width = std::max(1, width);
    height = std::max(1, height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo answers a size it cannot make with an empty error surface, not a failure.
    if (const cairo_status_t status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("BitmapDrawing: cannot make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " bitmap: " + cairo_status_to_string(status));
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    // This sets the base matrix; render() multiplies the object's own transform onto it, so that
    // one acts on the points first.
    cairo_set_matrix(cr, &cm);
    object.render(cr);
    // A Cairo context keeps its first error and ignores later drawing, so one check after the
    // whole render is enough. It must be read before the context is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(std::string("BitmapDrawing: drawing failed: ") + cairo_status_to_string(drawn));
    }
    BitmapData out = fromSurface(surface);
    cairo_surface_destroy(surface);
    return out;
}

std::shared_ptr<ConcreteTexture> BitmapDrawing::toTexture(const BitmapData& bitmap) {
    return Texture::fromBitmapData(bitmap);
}

BitmapData BitmapDrawing::fromSurface(cairo_surface_t* image) {
    cairo_surface_flush(image);
    BitmapData out;
    out.width = std::uint32_t(cairo_image_surface_get_width(image));
    out.height = std::uint32_t(cairo_image_surface_get_height(image));
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    const int stride = cairo_image_surface_get_stride(image);
    const std::uint8_t* data = cairo_image_surface_get_data(image);
    std::uint8_t* o = out.rgba.data();
    for (std::uint32_t y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (std::uint32_t x = 0; x < out.width; ++x, o += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 carries no colour and would divide by zero below.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Adding half of alpha rounds to nearest: 100 at alpha 128 gives 25564 / 128 = 199.
            // The cap matters when a colour exceeds its alpha: 200 at alpha 100 would give 510,
            // which does not fit a byte.
            const auto straight = [a](std::uint32_t c) { return std::uint8_t(std::min(255u, (c * 255 + a / 2) / a)); };
            o[0] = straight((p >> 16) & 0xFF);
            o[1] = straight((p >> 8) & 0xFF);
            o[2] = straight(p & 0xFF);
            o[3] = std::uint8_t(a);
        }
    }
    return out;
}

} // namespace rt::classic
