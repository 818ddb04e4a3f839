/*
 * Gives the base view one still image, the acorn.
 */
#include "pwk/view/game/gems/VGemNut.h"

#include "runtime/display/Image.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemNut::createDisplay() {
    return createImageFrom(gridTexture("gem_acorn"));
}

} // namespace pwk
