/*
 * Shows the spreading layer as a still picture from the grid textures.
 */
#include "pwk/view/game/cells/VLayerChocolate.h"

#include "match3/view/game/cells/VLayerSkeletal.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "runtime/display/DisplayObject.h"

namespace pwk {

std::shared_ptr<rt::Texture> VLayerChocolate::getTexture() {
    return VCCellPWK::gridTextureOf(*crun, "layer_chocolate");
}

std::shared_ptr<rt::DisplayObject> VLayerChocolate::createDisplay() {
    auto picture = VLayerImage::createDisplay();
    // Uses the skeletal layers' scale, although this class is an image layer, so both kinds are
    // sized alike. A missing picture is passed on as null.
    if (picture)
        picture->setScale(match3::VLayerSkeletal::scale());
    return picture;
}

} // namespace pwk
