/*
 * Builds one picture for a hidden rectangle, sized from its cell counts and turned about the
 * reference cell.
 */
#include "match3/view/game/cells/VHiddenImage.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/display/Image.h"

#include <cmath>
#include <stdexcept>

namespace match3 {

std::shared_ptr<rt::Texture> VHiddenImage::getTexture() {
    return cassets ? cassets->getAtlasTexture(CAssets::GRID, "hidden") : nullptr;
}

std::shared_ptr<rt::DisplayObject> VHiddenImage::createDisplay() {
    const auto* rect = dynamic_cast<const HiddenRectangle*>(hidden);
    // Also reached when no shape is set, since the cast of a null pointer gives null.
    if (!rect)
        throw std::logic_error("VHiddenImage: the shape is no rectangle");
    auto texture = getTexture();
    if (!texture)
        return nullptr;
    auto picture = std::make_shared<orvane::Image>(texture);
    const double half = VGrid::CELL_SIZE / 2;
    picture->setPivotX(half);
    picture->setPivotY(half);
    // The bounds are whole pixels, so the products are rounded. They use the unturned width and
    // height, as the rotation is applied afterwards.
    const auto w = static_cast<std::uint32_t>(std::lround(VGrid::CELL_SIZE * rect->width));
    const auto h = static_cast<std::uint32_t>(std::lround(VGrid::CELL_SIZE * rect->height));
    picture->scaleInBounds(w, h);
    picture->setRotation(hidden->getAngle());
    image = picture;
    return picture;
}

} // namespace match3
