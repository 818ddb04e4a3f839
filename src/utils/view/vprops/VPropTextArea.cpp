/*
 * Uses the theme's text area as the control and has bindInput attach the commit handling.
 */
#include "utils/view/vprops/VPropTextArea.h"

#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/text/TextArea.h"

namespace utils {

std::shared_ptr<rt::DisplayObject> VPropTextArea::createVControl() {
    auto area = theme->createTextArea();
    bindInput(area);
    return area;
}

} // namespace utils
