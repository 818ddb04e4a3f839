// A classic display object that shows a bitmap at its own pixel size from its top left corner,
// smoothed when scaled unless smoothing is off. The bitmap data is shared, not copied.
#pragma once

#include "runtime/classic/DisplayObject.h"
#include "runtime/display/BitmapData.h"

#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace rt::classic {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<const BitmapData> data = nullptr, bool smoothing = true);
    ~Bitmap() override;

    const std::shared_ptr<const BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<const BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);

    Rectangle contentBounds() const override;

protected:
    void draw(cairo_t* cr) const override;
    bool hitsContent(double x, double y) const override;

private:
    // The pixels premultiplied for Cairo, made on the first draw after a change.
    cairo_surface_t* surface() const;
    void dropSurface();

    std::shared_ptr<const BitmapData> data_;
    bool smoothing_;
    mutable cairo_surface_t* surface_ = nullptr;
};

} // namespace rt::classic
