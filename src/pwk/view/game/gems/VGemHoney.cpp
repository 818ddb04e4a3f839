/*
 * Gives the base view one still image to show.
 */
#include "pwk/view/game/gems/VGemHoney.h"

#include "runtime/display/Image.h"

namespace pwk {

std::shared_ptr<rt::DisplayObject> VGemHoney::createDisplay() {
    return createImageFrom(gridTexture("honey"));
}

} // namespace pwk
