// A hidden rectangle drawn as one picture: pivoted on the reference cell's centre, fitted into the
// rectangle's cells and turned by the shape's orientation, as the model turns the cells.
#pragma once

#include "match3/view/game/cells/VHidden.h"

namespace rt {
class Texture;
}

namespace match3 {

class VHiddenImage : public VHidden {
public:
    using VHidden::VHidden;

    std::shared_ptr<rt::DisplayObject> image;

protected:
    // The region "hidden" of the board atlas; a skin picks its own.
    virtual std::shared_ptr<rt::Texture> getTexture();
    // None when the picture is missing.
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
