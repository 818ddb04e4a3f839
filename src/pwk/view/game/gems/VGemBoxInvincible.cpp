/*
 * Gives the inherited gem view a single fixed picture from the grid's textures.
 */
#include "pwk/view/game/gems/VGemBoxInvincible.h"

#include "runtime/display/Image.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemBoxInvincible::createDisplay() {
    return createImageFrom(gridTexture("box_invincible"));
}

} // namespace pwk
