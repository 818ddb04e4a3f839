/*
 * Makes a layer's picture from an atlas texture, turning and scaling about its centre. A refresh
 * swaps the texture inside the same image, so its place and scale stay; if the new texture is
 * missing, the old one remains.
 */
#include "match3/view/game/cells/VLayerImage.h"

#include "match3/controller/assets/CAssets.h"
#include "orvane/scene/display/Image.h"

namespace match3 {

std::shared_ptr<rt::Texture> VLayerImage::getTexture() {
    return cassets ? cassets->getAtlasTexture(CAssets::GRID, "layer") : nullptr;
}

std::shared_ptr<rt::DisplayObject> VLayerImage::createDisplay() {
    auto texture = getTexture();
    if (!texture)
        return nullptr;
    auto picture = std::make_shared<orvane::Image>(texture);
    picture->centerPivot();
    image = picture;
    return picture;
}

void VLayerImage::updateDisplay() {
    if (auto picture = std::dynamic_pointer_cast<orvane::Image>(image))
        if (auto texture = getTexture())
            picture->setTexture(texture);
}

} // namespace match3
