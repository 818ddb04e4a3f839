/*
 * Draws a text input into a cached cairo surface and converts that to straight RGBA. update()
 * repaints only when the input, its revision or its size changed, and returns whether it did.
 * bitmapData() copies whatever the last update() drew.
 */
#include "runtime/native/TextInputSurface.h"

#include "runtime/native/NativeTextInput.h"

#include <cairo.h>

#include <cstring>

namespace rt {

TextInputSurface::~TextInputSurface() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

bool TextInputSurface::update(const NativeTextInput& input) {
    const auto width = static_cast<unsigned>(input.viewPort().width);
    const auto height = static_cast<unsigned>(input.viewPort().height);
    // The input is compared by address, so switching to another one repaints even at an equal
    // revision and size.
    if (drawn_ == &input && revision_ == input.revision() && width == width_ && height == height_)
        return false;
    if (!surface_ || width != width_ || height != height_) {
        if (surface_)
            cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
        width_ = width;
        height_ = height;
    }
    cairo_t* cr = cairo_create(surface_);
    // A reused surface still holds the previous drawing, so it is cleared to transparent first.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    input.paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, as bitmapData() does.
    cairo_surface_flush(surface_);
    drawn_ = &input;
    revision_ = input.revision();
    return true;
}

BitmapData TextInputSurface::bitmapData() const {
    BitmapData out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(std::size_t(width_) * height_ * 4);
    if (!surface_ || width_ == 0 || height_ == 0)
        return out;
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (unsigned y = 0; y < height_; ++y) {
        for (unsigned x = 0; x < width_; ++x) {
            std::uint32_t argb;
            // Cairo rows may be padded, hence the stride; each pixel is a native-endian word with
            // alpha in the top byte.
            std::memcpy(&argb, data + std::size_t(y) * stride + x * 4, 4);
            const unsigned a = argb >> 24;
            std::uint8_t* p = out.rgba.data() + (std::size_t(y) * width_ + x) * 4;
            // Transparent pixels keep the zeros from resize(), and the division below never sees a
            // zero alpha.
            if (a == 0)
                continue;
            // Undoes cairo's premultiplied alpha, rounding to nearest: c = 64 at a = 128 gives
            // (16320 + 64) / 128 = 128.
            const auto straight = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
            p[0] = straight((argb >> 16) & 0xFF);
            p[1] = straight((argb >> 8) & 0xFF);
            p[2] = straight(argb & 0xFF);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

} // namespace rt
