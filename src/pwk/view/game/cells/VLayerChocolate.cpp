#include "pwk/view/game/cells/VLayerChocolate.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/view/game/cells/VLayerSkeletal.h"
#include "runtime/display/DisplayObject.h"

namespace pwk {

std::shared_ptr<rt::Texture> VLayerChocolate::getTexture() {
    return cassets ? cassets->getGridTexture("layer_chocolate") : nullptr;
}

std::shared_ptr<rt::DisplayObject> VLayerChocolate::createDisplay() {
    auto picture = VLayerImage::createDisplay();
    if (picture)
        picture->setScale(match3::VLayerSkeletal::scale());
    return picture;
}

} // namespace pwk
