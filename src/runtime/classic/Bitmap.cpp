/*
 * Shows shared pixel data through a Cairo image surface that is built when first drawn and then
 * cached. The cache lasts until the data is replaced or the object is destroyed. Bounds, hit test
 * and drawing rely on one check of the data, so a missing or too short bitmap has empty bounds,
 * takes no hits and draws nothing.
 */
#include "runtime/classic/Bitmap.h"

#include <cairo.h>

#include <cstdint>

namespace rt::classic {

namespace {

// Four bytes are needed per pixel, so 100 x 50 needs 20000. The cast to size_t comes first so that
// the product is not computed in 32 bits.
bool usable(const BitmapData* data) {
    return data && data->width > 0 && data->height > 0 &&
           data->rgba.size() >= std::size_t(data->width) * data->height * 4;
}

} // namespace

Bitmap::Bitmap(std::shared_ptr<const BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {}

Bitmap::~Bitmap() {
    dropSurface();
}

void Bitmap::setBitmapData(std::shared_ptr<const BitmapData> data) {
    data_ = std::move(data);
    // Without this, surface() would return the cached picture of the old data.
    dropSurface();
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    smoothing_ = on;
    invalidate();
}

Rectangle Bitmap::contentBounds() const {
    if (!usable(data_.get()))
        return {};
    return {0, 0, double(data_->width), double(data_->height)};
}

bool Bitmap::hitsContent(double x, double y) const {
    return usable(data_.get()) && x >= 0 && y >= 0 && x < data_->width && y < data_->height;
}

void Bitmap::dropSurface() {
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
}

cairo_surface_t* Bitmap::surface() const {
    if (surface_ || !usable(data_.get()))
        return surface_;
    const int width = int(data_->width), height = int(data_->height);
    cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return nullptr;
    }
    cairo_surface_flush(made);
    const int stride = cairo_image_surface_get_stride(made);
    std::uint8_t* out = cairo_image_surface_get_data(made);
    const std::uint8_t* in = data_->rgba.data();
    for (int y = 0; y < height; ++y) {
        // Rows are found by Cairo's stride, which may be wider than width * 4, while the input is
        // tightly packed.
        auto* row = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(in[0]) << 16 | pre(in[1]) << 8 | pre(in[2]);
        }
    }
    cairo_surface_mark_dirty(made);
    surface_ = made;
    return surface_;
}

void Bitmap::draw(cairo_t* cr) const {
    cairo_surface_t* picture = surface();
    if (!picture)
        return;
    cairo_set_source_surface(cr, picture, 0, 0);
    // The filter belongs to the source pattern just set, so it has to follow
    // cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, data_->width, data_->height);
    cairo_fill(cr);
}

} // namespace rt::classic
