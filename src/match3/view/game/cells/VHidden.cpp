/*
 * Records the hidden shape before building its display, because the derived views read the shape
 * in createDisplay, which may return null.
 */
#include "match3/view/game/cells/VHidden.h"

#include "match3/model/game/Hidden.h"
#include "runtime/display/DisplayObject.h"

namespace match3 {

void VHidden::setup(Hidden& shape) {
    hidden = &shape;
    display = createDisplay();
}

void VHidden::maskOn() {
    if (display)
        display->setVisible(!hidden || hidden->isInViewport());
}

void VHidden::maskOff() {
    if (display)
        display->setVisible(true);
}

} // namespace match3
