/*
 * Builds a backdrop from two images of one texture, sharing one grid, and keeps them side by side
 * as the width and height change.
 */
#include "pwk/view/game/games/messages/VGameMessageBackground.h"

#include "orvane/scene/display/Image.h"
#include "orvane/scene/textures/ScaleGridTexture.h"

#include <cmath>

namespace pwk {

VGameMessageBackground::VGameMessageBackground(const std::shared_ptr<rt::Texture>& texture) {
    const auto grid = std::make_shared<orvane::ScaleGridTexture>(texture, rt::Rectangle{0, 135, 540, 71});
    // Going through pointers to the members lets the loop fill left and right themselves.
    for (auto* half : {&left, &right}) {
        *half = std::make_shared<orvane::Image>(texture);
        (*half)->setGridTexture(grid);
        (*half)->setPivotX(0);
        (*half)->setPivotY(0);
        addChild(*half);
    }
}

void VGameMessageBackground::setW(double value) {
    Container::setW(value);
    const double half = std::floor(value / 2);
    left->setWidth(half);
    right->setWidth(half);
    // Mirrored, its edge at the right.
    right->setScaleX(-std::abs(right->scaleX()));
    // With a negative scale the image reaches leftwards from its x: at width 300 it stands at 300
    // and covers 150 to 300.
    right->setX(value);
}

void VGameMessageBackground::setH(double value) {
    Container::setH(value);
    left->setHeight(value);
    right->setHeight(value);
}

} // namespace pwk
