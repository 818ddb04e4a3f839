/*
 * Makes the two ends of a teleporter from one helper, which turns a named grid texture into a
 * centred picture one cell wide, or null when the texture is missing.
 */
#include "pwk/view/game/cells/VTeleporterFunnel.h"

#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/display/Image.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VTeleporterFunnel::funnel(const std::string& name) {
    auto texture = VCCellPWK::gridTextureOf(*crun, name);
    if (!texture)
        return nullptr;
    auto picture = std::make_shared<orvane::Image>(texture);
    picture->centerPivot();
    // A picture 200 wide in a cell of 100 gets scale 0.5; the check avoids a division by zero.
    if (picture->width() > 0)
        picture->setScale(match3::VGrid::CELL_SIZE / picture->width());
    return picture;
}

std::shared_ptr<rt::DisplayObject> VTeleporterFunnel::createEntryDisplay() {
    return funnel("funnel_red");
}

std::shared_ptr<rt::DisplayObject> VTeleporterFunnel::createExitDisplay() {
    return funnel("funnel_blue");
}

} // namespace pwk
