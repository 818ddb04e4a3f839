// A region of another texture, possibly stored rotated by 90 degrees clockwise (as atlas packers
// do), with an optional trim frame.
#pragma once

#include "runtime/display/Texture.h"

namespace rt {

class SubTexture : public Texture {
public:
    // region: in the parent's points, as stored (for a rotated one, before turning it back).
    SubTexture(std::shared_ptr<Texture> parent, std::optional<Rectangle> region = std::nullopt,
               std::optional<Rectangle> frame = std::nullopt, bool rotated = false, double scaleModifier = 1);

    const std::shared_ptr<Texture>& parent() const { return parent_; }
    const Rectangle& region() const { return region_; }
    bool rotated() const { return rotated_; }

    double width() const override { return width_; }
    double height() const override { return height_; }
    double scale() const override { return scale_; }
    const ConcreteTexture& root() const override { return parent_->root(); }
    const Matrix& uvMatrix() const override { return uv_; }
    void dispose() override {}

private:
    std::shared_ptr<Texture> parent_;
    Rectangle region_;
    bool rotated_;
    double width_, height_, scale_;
    Matrix uv_;
};

} // namespace rt
