// The edition's spreading layer: the "layer_chocolate" picture at the edition's scale.
#pragma once

#include "match3/view/game/cells/VLayerImage.h"

namespace pwk {

class VLayerChocolate : public match3::VLayerImage {
public:
    using VLayerImage::VLayerImage;

protected:
    std::shared_ptr<rt::Texture> getTexture() override;
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
