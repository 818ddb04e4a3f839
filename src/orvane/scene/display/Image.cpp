#include "orvane/scene/display/Image.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace orvane {

Image::Image(std::shared_ptr<rt::Texture> texture, bool trilinear) : rt::Image(std::move(texture)) {
    if (trilinear)
        setTextureSmoothing(rt::TextureSmoothing::trilinear);
}

void Image::centerPivot() {
    setPivotX(Spacing::integerHalf(width()));
    setPivotY(Spacing::integerHalf(height()));
}

void Image::scaleInBounds(std::uint32_t maxWidth, std::uint32_t maxHeight) {
    fit(maxWidth, maxHeight, false);
}

void Image::scaleOutBounds(std::uint32_t minWidth, std::uint32_t minHeight) {
    fit(minWidth, minHeight, true);
}

void Image::fit(std::uint32_t width, std::uint32_t height, bool cover) {
    if (height == 0)
        height = width;
    setScale(1);
    const double w = this->width(), h = this->height();
    if (!(w > 0) || !(h > 0))
        return; // nothing to fit
    const double sx = width / w, sy = height / h;
    setScale(cover ? std::max(sx, sy) : std::min(sx, sy));
}

void Image::setGridTexture(std::shared_ptr<ScaleGridTexture> grid) {
    if (!grid)
        throw std::logic_error("gridTexture: the record is null");
    if (!grid->texture)
        throw std::logic_error("gridTexture: the record has no texture");
    gridTexture_ = std::move(grid);
    setTexture(gridTexture_->texture);
    setScale9Grid(gridTexture_->scale9Grid);
}

} // namespace orvane
