/*
 * Draws a wall as one centred picture, chosen by whether the wall can break; without a wall or a
 * texture there is no display.
 */
#include "pwk/view/game/cells/VWallWood.h"

#include "match3/model/game/Wall.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/display/Image.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"

#include <numbers>

namespace pwk {

std::shared_ptr<rt::DisplayObject> VWallWood::createDisplay() {
    auto texture =
        wall ? VCCellPWK::gridTextureOf(*crun, wall->isMortal ? "wall_biscuit_1" : "wall_biscuit_2") : nullptr;
    if (!texture)
        return nullptr;
    auto picture = std::make_shared<orvane::Image>(texture);
    picture->centerPivot();
    // The length is the picture's height, since the art stands upright; the quarter turn below
    // then lays that length across.
    if (picture->height() > 0)
        picture->setScale(match3::VGrid::CELL_SIZE / picture->height());
    picture->setRotation(wall->isHorizontal() ? -std::numbers::pi / 2 : 0);
    return picture;
}

} // namespace pwk
