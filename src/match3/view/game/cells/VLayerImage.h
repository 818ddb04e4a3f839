// A layer drawn as one picture centred on its cell; the picture is read again after a lost life.
#pragma once

#include "match3/view/game/cells/VLayer.h"

namespace rt {
class Texture;
}

namespace match3 {

class VLayerImage : public VLayer {
public:
    using VLayer::VLayer;

    std::shared_ptr<rt::DisplayObject> image;

protected:
    // The region "layer" of the board atlas; a skin picks its own.
    virtual std::shared_ptr<rt::Texture> getTexture();
    // None when the picture is missing.
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void updateDisplay() override;
};

} // namespace match3
