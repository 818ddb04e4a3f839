/*
 * Works out size, scale and texture coordinates once, at construction; ending the mapping with the
 * parent's matrix lets regions of regions chain.
 */
#include "runtime/display/SubTexture.h"

#include "runtime/display/ConcreteTexture.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

namespace {
void checkScale(double scale, const char* operation) {
    // The negated test refuses NaN along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale))
        throw std::logic_error(std::string(operation) + ": the scale must be positive");
}
} // namespace

SubTexture::SubTexture(std::shared_ptr<Texture> parent, std::optional<Rectangle> region, std::optional<Rectangle> frame,
                       bool rotated, double scaleModifier)
    : parent_(std::move(parent)), rotated_(rotated) {
    if (!parent_)
        throw std::logic_error("SubTexture: the parent texture is null");
    checkScale(scaleModifier, "SubTexture");
    region_ = region ? *region : Rectangle{0, 0, parent_->width(), parent_->height()};
    frame_ = frame;
    // A rotated region of 100 × 40 with a modifier of 2 appears as 20 × 50.
    width_ = (rotated ? region_.height : region_.width) / scaleModifier;
    height_ = (rotated ? region_.width : region_.height) / scaleModifier;
    scale_ = parent_->scale() * scaleModifier;
    // Own coordinates to the stored region (turned back for a rotated one), then into the parent.
    const double pw = parent_->width(), ph = parent_->height();
    Matrix own{region_.width / pw, 0, 0, region_.height / ph, region_.x / pw, region_.y / ph};
    if (rotated)
        own = Matrix{0, 1, -1, 0, 1, 0}.then(own);
    uv_ = own.then(parent_->uvMatrix());
}

} // namespace rt
