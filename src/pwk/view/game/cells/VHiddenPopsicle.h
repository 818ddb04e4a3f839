// The edition's hidden shape: an ice pop picture by the rectangle's size (1 × 2 yellow, 2 × 3
// green, 2 × 2 red). A shape of another size, or no rectangle, is logged and drawn as the plain
// squares, so that the level goes on.
#pragma once

#include "match3/view/game/cells/VHiddenImage.h"

namespace pwk {

class VHiddenPopsicle : public match3::VHiddenImage {
public:
    using VHiddenImage::VHiddenImage;

    // The picture's name for the size, empty for a size without one.
    static std::string textureName(unsigned width, unsigned height);
    // Hides the picture at once.
    std::shared_ptr<rt::Animatable> playDeath() override;

protected:
    std::shared_ptr<rt::Texture> getTexture() override;
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace pwk
