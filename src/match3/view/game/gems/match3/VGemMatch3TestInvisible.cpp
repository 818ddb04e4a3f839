/*
 * Hides the base display instead of returning none, so the view still has a display object
 * whenever the base makes one.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestInvisible.h"

namespace match3 {

std::shared_ptr<rt::DisplayObject> VGemMatch3TestInvisible::createDisplay() {
    std::shared_ptr<rt::DisplayObject> shown = VGemMatch3Test::createDisplay();
    if (shown)
        shown->setVisible(false);
    return shown;
}

} // namespace match3
